#pragma once

#include "platform/StatusNotifierItem.h"

#include <QDBusServiceWatcher>
#include <QObject>

namespace platform {

// The program's own StatusNotifierItem, for a host there at start and for one
// that comes after the program (a panel or shell extension started later):
// Qt's item drops the point a host clicks at and the wheel, and Qt chooses
// between it and the XEmbed tray once, at start. Tells when a
// StatusNotifierWatcher with a host is there; once entered, the item stays
// registered with it and with every watcher that starts after it.
class LateStatusNotifierItem final : public QObject {
    Q_OBJECT
public:
    explicit LateStatusNotifierItem(QObject *parent = nullptr);

    StatusNotifierItem &item() { return m_item; }
    const StatusNotifierItem &item() const { return m_item; }
    // True when a watcher with a host is there now; waits a moment for its answer.
    static bool hostRegistered();
    // Puts the item on the bus and registers it with the watcher.
    void enterTray();
    // True once the item has entered the tray.
    bool active() const { return m_entered; }

signals:
    // A watcher with a host is there; the item has not entered yet.
    void hostAppeared();

private slots:
    void watcherAppeared();

private:
    void registerWithWatcher();

    QDBusServiceWatcher m_watcher;
    StatusNotifierItem m_item;
    QString m_service;
    bool m_entered = false;
};

} // namespace platform
