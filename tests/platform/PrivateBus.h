#pragma once

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// A private bus of its own, so that no desktop's session bus is touched, and
// with no services to start on demand.
class PrivateBus {
public:
    PrivateBus()
    {
        // The desktop's own session configuration, less the folders of
        // services it would start on demand.
        QFile standard(QStringLiteral("/usr/share/dbus-1/session.conf"));
        standard.open(QIODevice::ReadOnly);
        QFile config(m_folder.filePath(QStringLiteral("bus.conf")));
        config.open(QIODevice::WriteOnly);
        config.write(standard.readAll().replace("<standard_session_servicedirs />", ""));
        config.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                QStringLiteral("--print-address")});
        if (m_daemon.waitForReadyRead(10000))
            address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    QDBusConnection connect(const QString &name) const
    {
        return QDBusConnection::connectToBus(address, name);
    }

    QString address;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};
