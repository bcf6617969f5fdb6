#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <functional>

namespace x11test {

// Reads a program's accessible objects over AT-SPI, as a screen reader does:
// the session's accessibility bus, the objects the program puts on it, their
// names, roles, relations, text and actions.
class AtSpi {
public:
    // AT-SPI's role numbers used here.
    static constexpr uint kAnyRole = 0;
    static constexpr uint kComboBox = 11;

    struct Object {
        QString service;
        QString path;
        bool exists() const { return !service.isEmpty(); }
    };

    // Starts the accessibility bus of the session on `sessionBusAddress` (as
    // a desktop does at login) and connects to it.
    explicit AtSpi(const QString &sessionBusAddress);
    ~AtSpi();
    // Empty when there is no accessibility bus.
    const QString &address() const { return m_address; }

    // The root of the program on the bus whose application is named `name`.
    Object application(const QString &name) const;
    // The first object below `from` (depth first) with that role (any for
    // kAnyRole) and name.
    Object find(const Object &from, uint role, const QString &name) const;

    QString name(const Object &object) const;
    uint role(const Object &object) const;
    QList<Object> children(const Object &object) const;
    // The names of the objects `object` is labelled by.
    QStringList labelledBy(const Object &object) const;
    // The whole of its text; empty without a text.
    QString text(const Object &object) const;
    // Runs its first action ("press" for a button).
    bool press(const Object &object) const;

private:
    Object search(
        const Object &from, const std::function<bool(const Object &)> &match, int depth) const;

    QString m_address;
    QDBusConnection m_bus;
};

} // namespace x11test
