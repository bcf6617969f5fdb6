/*
 * Looks for a data file under a list of root folders and takes the first readable one, so the
 * order of the roots is their precedence. In the standard list a copy under the working directory
 * wins over one near the executable, and that over the installed one.
 */
#include "settings/CatalogueLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace settings {

CatalogueLocator::CatalogueLocator(QStringList roots) : m_roots(std::move(roots)) {}

CatalogueLocator CatalogueLocator::standard()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    return CatalogueLocator({QDir::currentPath(), executableFolder,
                             executableFolder + QStringLiteral("/.."),
                             executableFolder + QStringLiteral("/../share/nimbolux"),
                             QStringLiteral(NIMBOLUX_INSTALLED_DATA_PARENT)});
}

QString CatalogueLocator::locate(const QString &relativePath) const
{
    for (const QString &root : m_roots) {
        const QFileInfo candidate(QDir(root).filePath(relativePath));
        if (candidate.isFile() && candidate.isReadable())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    // Nothing was found: the path comes back as given, so a caller must expect that it may not
    // open.
    return relativePath;
}

} // namespace settings
