/*
 * Tests how the program reaches the user with a tray that starts late, with a StatusNotifier host,
 * with no tray at all, and through notifications in the small mode. Each test builds a DesktopRig
 * of its own, and the order in which things start is much of what is tested: the program comes
 * before the tray or host in the late cases, but after the notification daemon and the bus monitor
 * in the last one. The helpers read the monitor's text and an item's D-Bus properties, so the
 * checks rest on what other programs on the bus would see.
 */
#include "DesktopRig.h"
#include "FakeStatusNotifierWatcher.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusReply>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace x11test {
namespace {

constexpr int kMinuteMs = 60000;

// The Notify calls a bus monitor saw: the id each replaces and the id the
// service gave it, with the call's text.
struct NotifyCall {
    uint replaces = 0;
    // Stays 0 while the log holds no answer to the call.
    uint given = 0;
    QString text;
};

// Goes through the log twice, because the id the service gives stands in a later message than the
// call. The first pass maps each answered serial to its id, the second looks up each call's own
// serial: a call with serial=7 and a return with reply_serial=7 and uint32 3 give the id 3.
QList<NotifyCall> notifyCalls(const QString &busLog)
{
    // This would also match inside reply_serial=, so it is used only on method calls, which carry
    // no such field.
    static const QRegularExpression serial(QStringLiteral("serial=(\\d+)"));
    static const QRegularExpression answer(QStringLiteral("reply_serial=(\\d+)\\s+uint32 (\\d+)"));
    static const QRegularExpression firstId(QStringLiteral("uint32 (\\d+)"));
    QList<NotifyCall> calls;
    QHash<QString, uint> given;
    // Each message starts at the beginning of a line with its kind; its
    // arguments are indented, and a text argument may hold line breaks.
    static const QRegularExpression start(
        QStringLiteral("\n(?=(?:method call|method return|signal|error) )"));
    // The pattern only looks ahead at the kind of message, so the kind stays at the start of each
    // piece and startsWith() below can test it.
    for (const QString &message : busLog.split(start)) {
        if (const auto match = answer.match(message); match.hasMatch())
            given.insert(match.captured(1), match.captured(2).toUInt());
    }
    for (const QString &message : busLog.split(start)) {
        if (!message.startsWith(u"method call") || !message.contains(QStringLiteral("member=Notify")))
            continue;
        NotifyCall call;
        // Notify takes the application's name and then the id to replace, so the first uint32 in
        // the call is that id; 0 asks for a new notification.
        call.replaces = firstId.match(message).captured(1).toUInt();
        call.given = given.value(serial.match(message).captured(1));
        call.text = message;
        calls << call;
    }
    return calls;
}

TEST(TrayOnDesktop, TheIconAppearsWhenTheTrayStartsAfterTheProgram)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    ASSERT_TRUE(rig.startProgram(2, 10, false));
    // Gives the program time to run without a tray, so that the tray really does come second.
    QTest::qWait(5000);
    QElapsedTimer sinceTray;
    // Started before the tray is, so the printed time includes the tray's own start.
    sinceTray.start();
    ASSERT_TRUE(rig.session.startTray());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.iconInTray(); }, 20000));
    std::cout << "icon shown " << sinceTray.elapsed() << " ms after the tray started\n";
    EXPECT_FALSE(rig.popup().viewable()) << "a tray came in time: nothing stands in";
}

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");

// What a host reads of an item: all its properties at once.
QVariantMap itemProperties(FakeStatusNotifierWatcher &watcher, const QString &item)
{
    QDBusMessage getAll = QDBusMessage::createMethodCall(
        item, kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    getAll << kItemInterface;
    const QDBusReply<QVariantMap> reply = watcher.bus().call(getAll);
    // An error reply becomes an empty map, and the checks on single properties then fail in the
    // ordinary way.
    return reply.isValid() ? reply.value() : QVariantMap();
}

// The sizes of the pictures in an IconPixmap that carry something visible.
QList<int> visiblePictureSizes(const QVariant &iconPixmap)
{
    // The value is an array of structures of width, height and bytes, which Qt leaves packed in a
    // QDBusArgument. It has to be read in exactly this order, with each begin matched by its end.
    const auto pixmaps = iconPixmap.value<QDBusArgument>();
    QList<int> sizes;
    pixmaps.beginArray();
    while (!pixmaps.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray argb;
        pixmaps.beginStructure();
        pixmaps >> width >> height >> argb;
        pixmaps.endStructure();
        // Alpha is each pixel's first byte.
        bool opaque = false;
        // Steps from one alpha byte to the next and stops at the first that is not 0, so one
        // visible pixel is enough.
        for (qsizetype at = 0; at < argb.size() && !opaque; at += 4)
            opaque = argb[at] != 0;
        // Only square pictures with complete data count: one of size 22 needs 22 * 22 * 4 = 1936
        // bytes.
        if (width == height && argb.size() == width * height * 4 && opaque)
            sizes << width;
    }
    pixmaps.endArray();
    return sizes;
}

TEST(TrayOnDesktop, AStatusNotifierHostThatComesLaterGetsTheIconAndItsClicks)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    ASSERT_TRUE(rig.startProgram(2, 10, false));
    QTest::qWait(5000);
    QElapsedTimer sinceHost;
    sinceHost.start();
    auto watcher = std::make_unique<FakeStatusNotifierWatcher>(rig.session.busAddress());
    ASSERT_TRUE(watcher->onBus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher->registered().isEmpty(); }, 10000));
    std::cout << "item registered " << sinceHost.elapsed() << " ms after the host came\n";
    const QString item = watcher->registered().constFirst();
    const QVariantMap properties = itemProperties(*watcher, item);
    EXPECT_EQ(properties.value(QStringLiteral("Title")).toString(), QStringLiteral("Nimbolux"));
    EXPECT_TRUE(properties.contains(QStringLiteral("ToolTip")));
    EXPECT_TRUE(visiblePictureSizes(properties.value(QStringLiteral("IconPixmap"))).contains(22));

    QDBusMessage click
        = QDBusMessage::createMethodCall(item, kItemPath, kItemInterface, QStringLiteral("Activate"));
    // Activate takes the x and y of the click as two integers.
    click << 0 << 0;
    watcher->bus().call(click);
    EXPECT_TRUE(rig.slidIn()) << "the host's click shows the forecast";

    // The old watcher has to be gone before the new one is made. A plain assignment would create
    // the new one first, and both would be on the bus together for a moment.
    watcher.reset();
    watcher = std::make_unique<FakeStatusNotifierWatcher>(rig.session.busAddress());
    ASSERT_TRUE(watcher->onBus());
    // The whole list is compared, so the item has to return under the same name and only once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher->registered() == QStringList{item}; }, 10000))
        << "a watcher that starts again gets the item again";
}

TEST(TrayOnDesktop, WithoutATrayTheFramedWindowShowsAndSaysWhy)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    ASSERT_TRUE(rig.startProgram(1, 10, false));
    // The negative check uses up 25 s, and the next call allows 15 s more, so the window has to
    // appear between about 25 and 40 s after the start.
    EXPECT_FALSE(rig.slidIn(25000)) << "the program waits for a tray first";
    const auto frame = rig.slidIn(15000);
    ASSERT_TRUE(frame) << rig.program.log().toStdString();
    // The expected corner is worked out from the size just found, so this checks the place and not
    // the size.
    EXPECT_EQ(frame->topLeft(), rig.corner(frame->size()));
    const QList<int> extents = rig.popup().frameExtents();
    ASSERT_EQ(extents.size(), 4);
    EXPECT_GT(extents[2], 0) << "framed";
    const QString message = QStringLiteral("Область уведомлений не найдена");
    EXPECT_TRUE(rig.program.output().contains(message)) << rig.program.output().toStdString();
    EXPECT_TRUE(rig.program.log().contains(message));
}

TEST(TrayOnDesktop, TheSmallModeSendsOneNotificationThatTheNextTickReplaces)
{
    DesktopRig rig;
    START_DESKTOP(rig);
    ASSERT_TRUE(rig.session.startTray());
    // Daemon and monitor are up before the program starts, so its first notification finds a
    // service and is in the log from the beginning.
    ASSERT_TRUE(rig.session.startNotificationDaemon());
    ASSERT_TRUE(rig.session.startBusMonitor());
    ASSERT_TRUE(rig.startProgram(1, 1));

    // Each look parses the whole log again. The limit is two minutes and 20 s, 140000 ms in all,
    // for the first notification and the one after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifyCalls(rig.session.busLog()).size() == 2; },
                                2 * kMinuteMs + 20000))
        << rig.session.busLog().toStdString();
    const QList<NotifyCall> calls = notifyCalls(rig.session.busLog());
    EXPECT_EQ(calls[0].replaces, 0u);
    EXPECT_NE(calls[0].given, 0u);
    // If the service gave the first call the id 3, the second must ask to replace 3. That is what
    // keeps a single notification on the screen instead of a growing pile.
    EXPECT_EQ(calls[1].replaces, calls[0].given);
    // The body: the summary, then the place and the data's time.
    for (const char *part : {"string \"Текущий прогноз\"",
                             "string \"переменная облачность, -3°\nСанкт-Петербург, [^\"]*14:25\"",
                             "string \"desktop-entry\"", "string \"image-data\"",
                             "\"urgency\"\\s+variant\\s+byte 1", "int32 10000"})
        EXPECT_TRUE(calls[0].text.contains(QRegularExpression(QString::fromUtf8(part))))
            << part << calls[0].text.toStdString();
    EXPECT_FALSE(rig.popup().viewable());
}

} // namespace
} // namespace x11test
