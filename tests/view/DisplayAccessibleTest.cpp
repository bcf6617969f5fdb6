/*
 * Checks what a screen reader and the keyboard get from the forecast stage when the movie runs in
 * its player against a local HTTP server. The fixture prepares the replies, records the calls the
 * player sends out and loads the movie. Network replies arrive in real time while fades follow the
 * virtual clock, so settle() waits for the first and then steps the second. The tests need it
 * before they read forecast texts or use the controls.
 */
#include "FakeDesktop.h"
#include "ForecastXml.h"
#include "LoopbackHttpServer.h"
#include "NetworkWait.h"
#include "PngBytes.h"
#include "TestHttp.h"
#include "platform/HttpClient.h"
#include "platform/PlayerControl.h"
#include "platform/VirtualClock.h"
#include "view/ForecastMovie.h"
#include "view/display/StageView.h"
#include "view/display/TextField.h"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsObject>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kDemoText = QStringLiteral("Демонстрационные данные: записи прогноза");

// The forecast movie in its player, fed by a loopback service whose periods
// have descriptions of one line and of two (which stand higher), and whose
// banner says what its picture shows.
class DisplayAccessible : public testing::Test {
protected:
    DisplayAccessible()
    {
        // These replacements rely on the exact attribute text that forecastXml writes. If that
        // text changes, nothing is replaced and the expected descriptions no longer match.
        QByteArray reply = forecastXml(5).replace(
            "pressure=\"745\"", "pressure=\"745\" precip_chance=\"80\" precip=\"1.2\"");
        reply.replace("desc=\"d2\"", "desc=\"небольшой ливень d2\"")
            .replace("desc=\"d4\"", "desc=\"небольшой дождь d4\"");
        server.route(QStringLiteral("/weather/api/index.php"),
            testsupport::HttpResponse {200, "text/xml; charset=utf-8", reply});
        // The reply is one line of three parts split by "|": the picture's address, the link and
        // the text that says what the picture shows.
        server.route(QStringLiteral("/weather/api/banner.php"),
            testsupport::HttpResponse {200, "text/plain; charset=utf-8",
                (server.baseUrl() + QStringLiteral("demo.png|") + server.baseUrl()
                    + QStringLiteral("weather/|") + kDemoText)
                    .toUtf8()});
        server.route(QStringLiteral("/demo.png"),
            testsupport::HttpResponse {200, "image/png", testsupport::pngOf({468, 60})});
        // Listening starts before the movie is loaded, so calls made during loading are kept too.
        QObject::connect(&player, &platform::PlayerControl::flashCall,
            [this](const QString &call) { calls << call; });
        player.resize(470, 407);
        player.show();
        player.loadMovie(view::createForecastMovie);
        // The stage view is looked up after loading and stays null if there is none, which is why
        // the first test asserts it.
        stage = player.findChild<display::StageView *>();
    }
    bool called(const char *name) const
    {
        // The name is searched for with its quotes, so "close" is not found inside a longer name
        // such as "close_btn".
        return calls.join(QString()).contains(QStringLiteral("\"%1\"").arg(QLatin1String(name)));
    }
    // Until the forecast, the banner and every fade are in.
    void settle()
    {
        // Waits up to 5 s of real time for the forecast to be reported, since advancing the
        // virtual clock does not bring a network reply.
        ASSERT_TRUE(QTest::qWaitFor([&] { return called("weather"); }, 5000));
        ASSERT_TRUE(requests.forFinished(3)); // the forecast, the banner and its picture
        // Goes through 3 s in 300 steps of 10 ms instead of one leap, handling events after each,
        // so work queued by one step is done before the next.
        for (int passed = 0; passed < 3000; passed += 10) {
            clock.advance(10);
            QApplication::processEvents();
        }
    }
    QString textOf(const char *panel, const char *field) const
    {
        // Panels share field names such as "title_txt", so a field is identified by its own name
        // together with that of its direct parent.
        for (QGraphicsItem *item : stage->scene()->items()) {
            const QGraphicsObject *object = item->toGraphicsObject();
            if (object && object->objectName() == QLatin1String(field) && object->parentObject()
                && object->parentObject()->objectName() == QLatin1String(panel))
                return qobject_cast<const display::TextField *>(object)->text();
        }
        // A fatal assertion cannot be used in a function that returns a value, so a missing field
        // is recorded as a failure and an empty text goes back.
        ADD_FAILURE() << panel << "/" << field;
        return {};
    }
    QStringList readChildren(QAccessibleInterface *readable) const
    {
        QStringList read;
        for (int i = 0; i < readable->childCount(); ++i) {
            QAccessibleInterface *child = readable->child(i);
            // Checks the tree in both directions on the way: a child has to report the index it
            // was fetched by and name this interface as its parent.
            EXPECT_EQ(readable->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), readable);
            read << (child->role() == QAccessible::PushButton ? QStringLiteral("button ")
                                                              : QString())
                    + child->text(QAccessible::Name);
        }
        return read;
    }

    // A fixed start makes the readings repeatable; the first expected line carries the same date
    // and time.
    platform::VirtualClock clock {QDateTime(QDate(2026, 12, 16), QTime(14, 30))};
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    NetworkWait requests {http};
    // Built from the clock, desktop, HTTP client and server, so it has to be declared after all
    // four.
    platform::PlayerControl player {clock, desktop, http, server.baseUrl()};
    display::StageView *stage = nullptr;
    QStringList calls;
};

TEST_F(DisplayAccessible, TheWindowReadsAsADocumentPeriodByPeriodInTheOrderDrawn)
{
    ASSERT_TRUE(stage);
    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(stage);
    ASSERT_TRUE(readable);
    // Before any forecast has arrived the name has no city; once settled, the city is appended to
    // it.
    EXPECT_EQ(readable->text(QAccessible::Name), QStringLiteral("Прогноз погоды"));
    settle();

    EXPECT_EQ(readable->text(QAccessible::Name), QStringLiteral("Прогноз погоды, Москва"));
    QStringList expected {
        QStringLiteral("Москва, 16.12.2026, среда, 14:30, +5°, d0, осадки 80%, 1.2 мм, ветер "
                       "3м/с, влажность 80%, давление 745 мм. рт. ст.")};
    const char *descriptions[] = {"d1", "небольшой ливень d2", "d3", "небольшой дождь d4"};
    // The first of the five periods fills the long line above, and the other four go to panels p1
    // to p4. Their titles are read from the stage, so the test compares what is spoken with what
    // is drawn.
    for (int i = 1; i <= 4; ++i) {
        const QByteArray panel = "p" + QByteArray::number(i);
        expected << textOf(panel.constData(), "title_txt") + QStringLiteral(", ")
                + QString::fromUtf8(descriptions[i - 1]);
    }
    expected << kDemoText;
    // The same lines are offered twice: joined by newlines as the stage's description, and one by
    // one as its children, where the two buttons come last.
    EXPECT_EQ(readable->text(QAccessible::Description), expected.join(QLatin1Char('\n')));
    const QStringList controls {QStringLiteral("button Обновить"), QStringLiteral("button Закрыть")};
    EXPECT_EQ(readChildren(readable), expected + controls);
    // The titles were taken from the stage itself, so this one check ties them to a known word.
    EXPECT_TRUE(expected.at(1).startsWith(QStringLiteral("сегодня, ")))
        << expected.at(1).toStdString();
}

TEST_F(DisplayAccessible, TheControlsArePushButtonsTheKeyboardAndTheReaderPress)
{
    settle();
    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(stage);
    // The close button is the last child, in the order the test above establishes.
    QAccessibleInterface *close = readable->child(readable->childCount() - 1);
    ASSERT_EQ(close->text(QAccessible::Name), QStringLiteral("Закрыть"));
    EXPECT_TRUE(close->state().focusable);
    ASSERT_TRUE(close->actionInterface());
    close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(called("close"));

    // Tab goes round the two controls; the reader finds the focus on them.
    stage->setFocus();
    // There are two controls but three names: the third Tab has to come round to the first again.
    const QStringList order {
        QStringLiteral("refresh"), QStringLiteral("close_btn"), QStringLiteral("refresh")};
    for (const QString &name : order) {
        QTest::keyClick(stage, Qt::Key_Tab);
        QGraphicsItem *item = stage->scene()->focusItem();
        ASSERT_TRUE(item) << name.toStdString();
        EXPECT_EQ(item->toGraphicsObject()->objectName(), name);
        QAccessibleInterface *focused = readable->focusChild();
        ASSERT_TRUE(focused) << name.toStdString();
        // The reader's focus must belong to the very object that has the scene's focus, not just
        // to one with the same name.
        EXPECT_EQ(focused->object(), item->toGraphicsObject());
        EXPECT_TRUE(focused->state().focused);
    }
    // Focus is on "refresh", the first of the two, so going backwards wraps to the close button.
    QTest::keyClick(stage, Qt::Key_Backtab);
    EXPECT_EQ(stage->scene()->focusItem()->toGraphicsObject()->objectName(), u"close_btn");
    // The accessible press above already left a "close" call, which would satisfy the check below
    // even if Space did nothing.
    calls.clear();
    QTest::keyClick(stage, Qt::Key_Space);
    EXPECT_TRUE(called("close"));
    // Escape is the window's: it passes through.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The event is sent directly, not with keyClick, because its accepted flag has to be read
    // afterwards.
    QApplication::sendEvent(stage, &escape);
    EXPECT_FALSE(escape.isAccepted());
}

} // namespace
