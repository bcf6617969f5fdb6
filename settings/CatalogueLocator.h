#pragma once

#include <QString>
#include <QStringList>

namespace settings {

// Finds the catalogue files ("data/countries.csv" ...). A program started
// from the desktop's menu or autostart runs in some other folder, so besides
// the current directory the folders beside the executable and the installed
// data folder are searched too.
class CatalogueLocator {
public:
    // Folders, in search order, each holding "data/<file>".
    explicit CatalogueLocator(QStringList roots);

    // The current directory, the executable's folder and its parent (a build
    // tree keeps data/ there), <prefix>/share/nimbolux beside the executable,
    // and the folder the catalogue was installed to.
    static CatalogueLocator standard();

    // The first readable "<root>/<relativePath>"; the relative path itself
    // when none is, so that errors name it as written (opening it then looks
    // in the current directory, the standard first root).
    QString locate(const QString &relativePath) const;

    const QStringList &roots() const { return m_roots; }

private:
    QStringList m_roots;
};

} // namespace settings
