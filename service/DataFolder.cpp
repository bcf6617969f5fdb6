/*
 * Picks the first candidate folder beside the executable that really holds a cities.csv file; a
 * folder without one is passed over.
 */
#include "service/DataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace service {

QString defaultDataFolder(const QString &executableFolder)
{
    for (const char *relative : {"../share/nimbolux/data", "../data"}) {
        const QString folder = QDir(executableFolder).filePath(QString::fromLatin1(relative));
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("cities.csv"))).isFile())
            return QDir::cleanPath(folder);
    }
    return QStringLiteral("data");
}

} // namespace service
