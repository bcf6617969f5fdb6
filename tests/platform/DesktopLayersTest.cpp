#include "FakeTrayIcon.h"
#include "platform/Notifier.h"
#include "platform/QtDesktop.h"
#include "platform/RealClock.h"
#include "platform/SystemTrayIcon.h"
#include "platform/WidgetMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(RealClock, TellsTheTimeAndCountsDownOnTheEventLoop)
{
    platform::RealClock clock;
    // The two readings are taken one after the other, so a second may pass between them.
    EXPECT_LE(std::abs(clock.now().secsTo(QDateTime::currentDateTime())), 1);
    EXPECT_EQ(clock.now().timeSpec(), Qt::LocalTime);

    // Declared before the timers, whose callbacks hold references to these counters, so the
    // counters outlive them.
    int once = 0, repeated = 0;
    const auto single = clock.createTimer([&] { ++once; });
    const auto repeating = clock.createTimer([&] { ++repeated; });
    // The second argument chooses repetition: this timer fires once, the next one each millisecond
    // until it is stopped.
    single->start(1, false);
    repeating->start(1, true);
    // The event loop has not run since start(), so a count here would mean that start() called the
    // callback itself.
    EXPECT_EQ(once + repeated, 0) << "nothing fires within start";
    ASSERT_TRUE(QTest::qWaitFor([&] { return once == 1 && repeated >= 3; }, 5000));
    // A timer that fires once becomes inactive by itself, without stop().
    EXPECT_FALSE(single->isActive());
    EXPECT_TRUE(repeating->isActive());
    repeating->stop();
    EXPECT_FALSE(repeating->isActive());
    const int stoppedAt = repeated;
    // Room for about twenty more intervals of 1 ms, in which a timer still running would raise the
    // count.
    QTest::qWait(20);
    EXPECT_EQ(repeated, stoppedAt);
    EXPECT_EQ(once, 1);
}

// Takes the web addresses that would go to the browser.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    // The file and javascript schemes are taken as well, so an address that should have been
    // refused would show up in opened.
    BrowserStandIn()
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The handlers are registered for the whole process and point to this object, so they must be
    // removed before it is gone.
    ~BrowserStandIn() override
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    // Qt calls this by the name given to setUrlHandler(), so it has to stay a slot with that name
    // and a QUrl parameter.
    void open(const QUrl &url) { opened << url; }
};

TEST(QtDesktop, GivesTheScreensWorkAreaAndOpensOnlyWebAddresses)
{
    platform::QtDesktop desktop;
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    EXPECT_EQ(desktop.workArea(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_FALSE(desktop.workArea().isEmpty());
    EXPECT_EQ(desktop.doubleClickIntervalMs(),
              QGuiApplication::styleHints()->mouseDoubleClickInterval());

    BrowserStandIn browser;
    const QUrl page(QStringLiteral("https://example.org/weather/"));
    EXPECT_TRUE(desktop.openUrl(page));
    // The last address has a web scheme but no host, and must be refused too.
    for (const char *refused : {"file:///etc/passwd", "javascript:alert(1)", "http://"})
        EXPECT_FALSE(desktop.openUrl(QUrl(QString::fromLatin1(refused)))) << refused;
    // Shows that the refused addresses were not handed on, besides returning false.
    EXPECT_EQ(browser.opened, QList<QUrl>{page});
}

// A desktop without a notification service.
class NoNotifier final : public platform::Notifier {
public:
    bool available() const override { return false; }
    void notify(const QString &, const QString &, const QImage &, int) override { }
};

TEST(SystemTrayIcon, KeepsItsPictureHintAndMenu)
{
    NoNotifier notifier;
    platform::SystemTrayIcon tray(notifier);
    EXPECT_EQ(tray.picture(), 0);
    tray.setPicture(14);
    EXPECT_EQ(tray.picture(), 14);
    // Picture numbers run from 0 to 14. The first values beyond either end are ignored and leave
    // 14 in place.
    for (int outside : {15, -1})
        tray.setPicture(outside);
    EXPECT_EQ(tray.picture(), 14);
    tray.setHint(QStringLiteral("Ясно, +5°"));
    EXPECT_EQ(tray.hint(), QStringLiteral("Ясно, +5°"));
    QMenu menu;
    tray.setMenu(&menu);
    // The menu is declared after the tray and so destroyed before it; taking it away here keeps
    // the tray from outliving a menu it still shows.
    tray.setMenu(nullptr);
}

// A balloon's empty-text rule belongs to every tray icon, whatever shows it.
TEST(TrayIcon, AnEmptyTextShowsNoBalloon)
{
    testsupport::FakeTrayIcon tray;
    tray.showBalloon(QStringLiteral("Текущий прогноз"), QString(), 10);
    tray.showBalloon(QStringLiteral("Текущий прогноз"), QStringLiteral("Ясно, +5°"), 10);
    // The balloon left is the second one asked for; the first had a title but no text.
    ASSERT_EQ(tray.balloons.size(), 1);
    EXPECT_EQ(tray.balloons.front().text, QStringLiteral("Ясно, +5°"));
}

TEST(WidgetMessageBox, ShowsEachKindOfBoxUntilItIsDismissed)
{
    platform::WidgetMessageBox boxes;
    const struct {
        void (platform::WidgetMessageBox::*show)(const QString &);
        QMessageBox::Icon icon;
    } cases[] = {{&platform::WidgetMessageBox::information, QMessageBox::Information},
                 {&platform::WidgetMessageBox::error, QMessageBox::Critical}};
    for (const auto &c : cases) {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The box runs its own loop; once it is up, read it and press OK.
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before the click, so no later tick reads a box that is already closing.
            reader.stop();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        // Started before the box is shown, because the call below does not return until the box is
        // closed. Ticks that find no box yet do nothing.
        reader.start(1);
        (boxes.*c.show)(QStringLiteral("Приложение Nimbolux уже запущено"));
        EXPECT_EQ(text, QStringLiteral("Приложение Nimbolux уже запущено"));
        EXPECT_EQ(icon, c.icon);
    }
}

} // namespace

#include "DesktopLayersTest.moc"
