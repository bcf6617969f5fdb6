/*
 * Calls each listed menu method through a real bus daemon and expects a normal reply, which shows
 * that names and argument types match what is exported. Two connections play the program and the
 * panel, so messages really travel through the daemon although both ends live in this thread. The
 * item's id is read from a direct layout call first, because the later calls address the item by
 * it.
 */
#include "PrivateBus.h"
#include "platform/StatusNotifierItemMenu.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::StatusNotifierItemMenu;

// The menu as a panel reaches it: over the bus, by the methods' D-Bus
// signatures. xfce4-panel clicks an item with EventGroup alone.
TEST(StatusNotifierItemMenuOnTheBus, EveryMethodAnswersByItsSignature)
{
    PrivateBus bus;
    QDBusConnection program = bus.connect(QStringLiteral("program"));
    QDBusConnection panel = bus.connect(QStringLiteral("panel"));
    ASSERT_TRUE(program.isConnected() && panel.isConnected());
    QMenu menu;
    QAction *item = menu.addAction(QStringLiteral("Item"));
    QSignalSpy triggered(item, &QAction::triggered);
    StatusNotifierItemMenu exported;
    exported.setMenu(&menu);
    // Methods are reachable by remote callers through this flag: just the slots marked scriptable
    // are exported.
    ASSERT_TRUE(program.registerObject(QString::fromLatin1(StatusNotifierItemMenu::kPath),
        &exported, QDBusConnection::ExportScriptableSlots));

    platform::DBusMenuLayoutItem root;
    exported.GetLayout(0, -1, {}, root);
    const int id = root.children.value(0).id;
    const auto call = [&](const char *method, const QVariantList &arguments) {
        // Addresses the program by the unique name the bus gave its connection, so no service name
        // has to be registered.
        QDBusMessage message = QDBusMessage::createMethodCall(program.baseService(),
            QString::fromLatin1(StatusNotifierItemMenu::kPath),
            QStringLiteral("com.canonical.dbusmenu"), QString::fromLatin1(method));
        message.setArguments(arguments);
        // Answered by this thread's event loop, which a blocking call would stop.
        QDBusPendingCall pending = panel.asyncCall(message);
        // The result is dropped because a call that timed out shows up below, where the reply is
        // not a ReplyMessage.
        static_cast<void>(QTest::qWaitFor([&] { return pending.isFinished(); }, 5000));
        return pending.reply();
    };
    platform::DBusMenuEvents events {{id, QStringLiteral("clicked"), QDBusVariant(0), 0}};
    // The C++ type of each argument decides the signature sent: 0 goes out as a signed integer, 0u
    // as unsigned, and a QDBusVariant as a variant. Changing one of them can make the call miss
    // its method.
    const struct {
        const char *method;
        QVariantList arguments;
    } calls[] = {
        {"GetLayout", {0, -1, QStringList()}},
        {"GetGroupProperties", {QVariant::fromValue(QList<int> {id}), QStringList()}},
        {"GetProperty", {id, QStringLiteral("label")}},
        {"AboutToShow", {0}},
        {"AboutToShowGroup", {QVariant::fromValue(QList<int> {0})}},
        {"EventGroup", {QVariant::fromValue(events)}},
        {"Event", {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u}},
    };
    for (const auto &c : calls) {
        const QDBusMessage reply = call(c.method, c.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << c.method << ": " << reply.errorMessage().toStdString();
    }
    // Clicks take effect after their calls are answered, so the count is waited for. Two are
    // expected, one from EventGroup and one from Event.
    EXPECT_TRUE(QTest::qWaitFor([&] { return triggered.size() == 2; }, 5000))
        << "EventGroup and Event each click the item";
}

} // namespace
