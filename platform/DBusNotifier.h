#pragma once

#include "platform/Notifier.h"

#include <QDBusConnection>
#include <QObject>

namespace platform {

// Notifications through the org.freedesktop.Notifications service on a D-Bus
// connection (the session bus in the program): normal urgency, the program's
// desktop entry, the picture as image data, each replacing the last by its id.
class DBusNotifier final : public Notifier {
public:
    DBusNotifier(QDBusConnection connection, QString applicationName, QString desktopEntry);

    bool available() const override;
    void notify(const QString &summary, const QString &body, const QImage &image,
                int seconds) override;
    // Notifications sent whose answer has not come back yet.
    int callsUnderWay() const { return m_callsUnderWay; }

private:
    QDBusConnection m_connection;
    QString m_applicationName;
    QString m_desktopEntry;
    // The id the service gave the last notification; 0 before the first.
    uint m_lastId = 0;
    int m_callsUnderWay = 0;
    // Holds the calls under way; they end with the notifier.
    QObject m_calls;
};

} // namespace platform
