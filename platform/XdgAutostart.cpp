/*
 * Turns starting at login on and off by writing or deleting one desktop entry. The file itself is
 * the only state: enable() writes it, disable() removes it and isEnabled() looks for it, all at
 * the path from entryPath(). enable() first lets command() choose between a bare name and a full
 * path, then uses that one result for both Exec and TryExec, each escaped in its own way.
 */
#include "platform/XdgAutostart.h"

#include "platform/BuildConfig.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

XdgAutostart::XdgAutostart(QString folder, QString executablePath)
    : m_folder(std::move(folder)), m_executablePath(std::move(executablePath))
{
}

QString XdgAutostart::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart");
}

QString XdgAutostart::entryPath() const
{
    return m_folder + QLatin1Char('/') + BuildConfig::appId() + QStringLiteral(".desktop");
}

QString XdgAutostart::command(const QString &executablePath)
{
    // The bare name needs two things: a desktop file in ../share/applications, seen from the
    // executable's folder, and a PATH lookup that ends at this same file once symlinks are
    // resolved. Another program of that name earlier on PATH therefore leads to the full path.
    const QFileInfo executable(executablePath);
    const QString name = executable.fileName();
    const bool installed
        = QFileInfo::exists(executable.absolutePath() + QStringLiteral("/../share/applications/")
            + BuildConfig::appId() + QStringLiteral(".desktop"));
    const QString found = QStandardPaths::findExecutable(name);
    if (installed && !found.isEmpty()
        && QFileInfo(found).canonicalFilePath() == executable.canonicalFilePath())
        return name;
    return executable.absoluteFilePath();
}

QString XdgAutostart::execLine(const QString &executablePath)
{
    // Inside a quoted argument ", `, $ and \ take a backslash; the desktop
    // entry's own string rules then double every backslash, and % is doubled
    // because Exec treats it as a field code.
    QString quoted;
    // For example, /opt/a$b%c becomes "/opt/a\\$b%%c", and one backslash in the path becomes four.
    for (QChar c : executablePath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\");
        if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\");
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool XdgAutostart::isEnabled() const
{
    return QFile::exists(entryPath());
}

void XdgAutostart::enable()
{
    if (!QDir().mkpath(m_folder))
        throw Error(QStringLiteral("Failed to create key %1").arg(m_folder));
    const QString program = command(m_executablePath);
    // TryExec is a plain string value: only the backslash is escaped.
    const QString tryExec = QString(program).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // One arg() call fills all three markers in a single pass, so a %1 or %2 within a path stays
    // as it is.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Nimbolux\n"
                                         "Comment=Прогноз погоды\n"
                                         "Icon=%1\n"
                                         "Exec=%2\n"
                                         "TryExec=%3\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(BuildConfig::appId(), execLine(program), tryExec);
    // QSaveFile writes aside and replaces the entry only on commit(), so a failed write leaves an
    // earlier entry whole.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        throw Error(QStringLiteral("Failed to set data for '%1'").arg(entryPath()));
}

void XdgAutostart::disable()
{
    QFile::remove(entryPath());
}

} // namespace platform
