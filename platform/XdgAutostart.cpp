#include "platform/XdgAutostart.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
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
    return m_folder + QStringLiteral("/nimbolux.desktop");
}

QString XdgAutostart::execLine(const QString &executablePath)
{
    // Inside a quoted argument ", `, $ and \ take a backslash; the desktop
    // entry's own string rules then double every backslash, and % is doubled
    // because Exec treats it as a field code.
    QString quoted;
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
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Nimbolux\n"
                                         "Comment=Прогноз погоды\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(execLine(m_executablePath));
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        throw Error(QStringLiteral("Failed to set data for '%1'").arg(entryPath()));
}

void XdgAutostart::disable()
{
    QFile::remove(entryPath());
}

} // namespace platform
