/*
 * Tries the candidates in the order given and stops at the first match, so callers list the
 * preferred place first.
 */
#include "platform/SiblingProgram.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString findSiblingProgram(const QString &folder, std::initializer_list<const char *> relativePaths)
{
    const QDir base(folder);
    for (const char *relative : relativePaths) {
        // filePath() returns an absolute path unchanged, so such an entry ignores the folder.
        const QFileInfo candidate(base.filePath(QString::fromLatin1(relative)));
        // Folders usually carry the execute bit too; isFile() is what rules them out.
        if (candidate.isFile() && candidate.isExecutable())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return {};
}

} // namespace platform
