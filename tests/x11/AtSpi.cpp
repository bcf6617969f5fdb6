/*
 * Queries the objects on an accessibility bus with blocking D-Bus calls. The constructor asks the
 * session bus for the address and opens a connection that the queries share. application() yields
 * a program's root, find() descends from it through children(), and the object found can go to
 * text(), labelledBy() or press(). Objects are plain service and path pairs and nothing about them
 * is cached, so each query asks the program again. A call that fails gives an empty value, 0 or
 * false.
 */
#include "AtSpi.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>

namespace x11test {
namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr uint kLabelledBy = 2;

QString busAddress(const QString &sessionBusAddress)
{
    // QtDBus keeps connections by name, so a fresh UUID keeps this one apart from others in the
    // process.
    const QString connection = QUuid::createUuid().toString();
    QString address;
    {
        // The inner block drops this handle before disconnectFromBus(), since a connection stays
        // open while a QDBusConnection still refers to it.
        QDBusConnection session = QDBusConnection::connectToBus(sessionBusAddress, connection);
        const QDBusReply<QString> reply = session.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        if (reply.isValid())
            address = reply.value();
    }
    QDBusConnection::disconnectFromBus(connection);
    return address;
}

// An array of (service, path) references.
QList<AtSpi::Object> objects(const QDBusArgument &argument)
{
    QList<AtSpi::Object> found;
    // Reading moves the argument's position even through a const reference; labelledBy() relies on
    // this to go on behind the nested array.
    argument.beginArray();
    while (!argument.atEnd()) {
        AtSpi::Object object;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> object.service >> path;
        argument.endStructure();
        object.path = path.path();
        found << object;
    }
    argument.endArray();
    return found;
}

} // namespace

// m_bus connects to m_address, so m_address must stay declared first in the class: members are
// initialised in that order.
AtSpi::AtSpi(const QString &sessionBusAddress)
    : m_address(busAddress(sessionBusAddress)),
      m_bus(QDBusConnection::connectToBus(m_address, QUuid::createUuid().toString()))
{ }

AtSpi::~AtSpi()
{
    QDBusConnection::disconnectFromBus(m_bus.name());
}

AtSpi::Object AtSpi::application(const QString &name) const
{
    if (!m_bus.isConnected())
        return {};
    for (const QString &service : m_bus.interface()->registeredServiceNames().value()) {
        const Object root {service, kRoot};
        // Unique names start with a colon; well-known names would only list the same programs
        // again. Our own connection is skipped, and name() comes last because it costs a call.
        if (service.startsWith(u':') && service != m_bus.baseService() && this->name(root) == name)
            return root;
    }
    return {};
}

AtSpi::Object AtSpi::find(const Object &from, uint role, const QString &name) const
{
    return search(
        from,
        [&](const Object &object) {
            // The role is asked first, so a mismatch saves the call for the name.
            return (role == kAnyRole || this->role(object) == role) && this->name(object) == name;
        },
        12);
}

// Tests an object before its children. The depth bounds the walk: from find(), the start has 12,
// its children 11, and objects twelve levels down have 0, so they are tested but not expanded.
AtSpi::Object AtSpi::search(
    const Object &from, const std::function<bool(const Object &)> &match, int depth) const
{
    if (match(from))
        return from;
    if (depth == 0)
        return {};
    for (const Object &child : children(from)) {
        if (const Object found = search(child, match, depth - 1); found.exists())
            return found;
    }
    return {};
}

QString AtSpi::name(const Object &object) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(object.service, object.path,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kAccessible << QStringLiteral("Name");
    const QDBusReply<QDBusVariant> reply = m_bus.call(get, QDBus::Block, 5000);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

uint AtSpi::role(const Object &object) const
{
    const QDBusReply<uint> reply
        = m_bus.call(QDBusMessage::createMethodCall(
                         object.service, object.path, kAccessible, QStringLiteral("GetRole")),
            QDBus::Block, 5000);
    // No search for a specific role matches the 0 of a failed call.
    return reply.isValid() ? reply.value() : 0;
}

QList<AtSpi::Object> AtSpi::children(const Object &object) const
{
    const QDBusMessage reply
        = m_bus.call(QDBusMessage::createMethodCall(
                         object.service, object.path, kAccessible, QStringLiteral("GetChildren")),
            QDBus::Block, 5000);
    // An error reply can carry arguments too, so the type is checked as well.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return objects(reply.arguments().constFirst().value<QDBusArgument>());
}

QStringList AtSpi::labelledBy(const Object &object) const
{
    const QDBusMessage reply
        = m_bus.call(QDBusMessage::createMethodCall(object.service, object.path, kAccessible,
                         QStringLiteral("GetRelationSet")),
            QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // An array of (relation type, array of targets).
    QStringList labels;
    const auto relations = reply.arguments().constFirst().value<QDBusArgument>();
    relations.beginArray();
    while (!relations.atEnd()) {
        uint type = 0;
        relations.beginStructure();
        relations >> type;
        // The targets are read for other relation types too, because the position must pass them
        // before the structure ends.
        const QList<Object> targets = objects(relations);
        relations.endStructure();
        if (type == kLabelledBy) {
            for (const Object &target : targets)
                labels << name(target);
        }
    }
    relations.endArray();
    return labels;
}

QString AtSpi::text(const Object &object) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(object.service, object.path,
        QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"));
    // Start and end offset; -1 stands for the end of the text.
    get << 0 << -1;
    const QDBusReply<QString> reply = m_bus.call(get, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QString();
}

bool AtSpi::press(const Object &object) const
{
    QDBusMessage action = QDBusMessage::createMethodCall(object.service, object.path,
        QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"));
    action << 0;
    const QDBusReply<bool> reply = m_bus.call(action, QDBus::Block, 5000);
    return reply.isValid() && reply.value();
}

} // namespace x11test
