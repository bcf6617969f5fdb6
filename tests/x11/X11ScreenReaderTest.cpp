#include "AtSpi.h"
#include "DesktopRig.h"
#include "PngBytes.h"
#include "ScreenReader.h"

#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace x11test {
namespace {

const QString kDemoText = QStringLiteral("Демонстрационные данные: записи прогноза");

// What a blind user does: keys, typed as on the keyboard, to the window that has it.
void press(const DesktopRig &rig, const QString &keys)
{
    rig.session.run(
        QStringLiteral("xdotool"), QStringList {QStringLiteral("key")} + keys.split(u' '));
}

// Orca's words for one step of the walk, printed for the record.
class Transcript {
public:
    explicit Transcript(ScreenReader &orca) : m_orca(orca) { }
    // Waits until `text` is said; then what was said since the last step.
    QString step(const char *name, const QString &text, int timeoutMs = 15000)
    {
        const bool said = m_orca.waitToSay(text, m_from, timeoutMs);
        QTest::qWait(300); // the rest of the same reading
        const QStringList all = m_orca.said();
        const QString heard = all.mid(m_from).join(QStringLiteral(" | "));
        m_from = all.size();
        std::cout << "ORCA [" << name << "]: " << heard.toStdString() << "\n";
        EXPECT_TRUE(said) << name << ": no \"" << text.toStdString()
                          << "\" in: " << heard.toStdString();
        return heard;
    }

private:
    ScreenReader &m_orca;
    qsizetype m_from = 0;
};

// The walk with Orca itself: the first start's dialog by keyboard
// alone, a show by click read period by period and closed with Escape, and
// a scheduled show heard while another program has the keyboard.
TEST(ScreenReaderOnDesktop, OrcaReadsTheDialogTheForecastAndAScheduledShow)
{
    DesktopRig rig;
    if (!rig.session.ready())
        GTEST_SKIP() << rig.session.error().toStdString();
    ASSERT_TRUE(rig.session.startWindowManager());
    ASSERT_TRUE(rig.session.startTray());
    // The accessibility bus, as a desktop starts it at login.
    const AtSpi atspi(rig.session.busAddress());
    ASSERT_FALSE(atspi.address().isEmpty()) << "no accessibility bus (at-spi2-core)";
    ScreenReader orca(rig.session);
    ASSERT_TRUE(orca.start()) << orca.error().toStdString();
    Transcript heard(orca);

    testsupport::LoopbackHttpServer &service = rig.program.service();
    service.route(QStringLiteral("/weather/api/banner.php"),
        testsupport::HttpResponse {200, "text/plain; charset=utf-8",
            (service.baseUrl() + QStringLiteral("demo.png|") + service.baseUrl()
                + QStringLiteral("weather/|") + kDemoText)
                .toUtf8()});
    service.route(
        QStringLiteral("/demo.png"), testsupport::HttpResponse {200, "image/png", testsupport::pngOf({468, 60})});
    rig.program.store("update", 1);
    rig.program.store("window", 0);
    rig.program.setEnvironment(QStringLiteral("TZ"), QStringLiteral("Europe/Moscow"));
    rig.program.start();

    heard.step("first start", QStringLiteral("Выберите ваше местоположение"), 30000);
    press(rig, QStringLiteral("Return"));
    const QString opened
        = heard.step("the dialog opens", QStringLiteral("Запускать вместе с системой"));
    EXPECT_TRUE(opened.contains(QStringLiteral("Автозапуск"))) << "the row's label";

    press(rig, QStringLiteral("Tab"));
    const QString list = heard.step("Tab to Обновление", QStringLiteral("каждую минуту"));
    EXPECT_TRUE(list.contains(QStringLiteral("Обновление"))) << "the list's label";
    press(rig, QStringLiteral("Down"));
    heard.step("Down in Обновление", QStringLiteral("каждые 10 минут"));
    press(rig, QStringLiteral("Up"));
    heard.step("Up in Обновление", QStringLiteral("каждую минуту"));

    press(rig, QStringLiteral("Tab"));
    const QString mode = heard.step("Tab to the radio group", QStringLiteral("Большое окно"));
    EXPECT_TRUE(mode.contains(QStringLiteral("Отображение"))) << "the group's label";
    EXPECT_EQ(mode.count(QStringLiteral("Основные настройки")), 0) << "named once, on entering";
    EXPECT_TRUE(mode.contains(QStringLiteral("1 из 3"))) << "its place in the group";

    press(rig, QStringLiteral("Tab"));
    heard.step("first Tab into Найти город", QStringLiteral("Найти город"));
    rig.session.run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Kazan")});
    QTest::qWait(500);
    press(rig, QStringLiteral("Down Return"));
    const QString city = heard.step("a city picked from the suggestions", QStringLiteral("Казань"));
    EXPECT_TRUE(city.contains(QStringLiteral("Город"))) << "the city list, named";

    press(rig, QStringLiteral("shift+Tab shift+Tab"));
    heard.step("Shift+Tab to Страна", QStringLiteral("Россия"));
    press(rig, QStringLiteral("Tab Tab Tab"));
    heard.step("Tab to Сохранить", QStringLiteral("Сохранить"));
    // Pressed through the bus: a step missed above must not leave the walk here.
    const AtSpi::Object save = atspi.find(atspi.application(QStringLiteral("Nimbolux")),
        AtSpi::kAnyRole, QStringLiteral("Сохранить"));
    ASSERT_TRUE(atspi.press(save));
    ASSERT_TRUE(rig.program.waitForLog(QStringLiteral("Start-up complete")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.iconInTray(); }, 10000));
    const qint64 saved = rig.program.elapsedMs();

    ASSERT_TRUE(rig.program.waitForLog(QStringLiteral("Forecast shown in the tray")));
    QTest::qWait(3000); // the panels and the banner fade in
    rig.clickTray(1);
    ASSERT_TRUE(rig.slidIn());
    const QString read = heard.step("a show by click", kDemoText);
    for (const char *text : {"Прогноз погоды, Санкт-Петербург", "переменная облачность",
             "небольшой снег", "осадки 10%"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(text))) << text;
    QTest::qWait(11000);
    EXPECT_TRUE(rig.popup().viewable()) << "kept while the reader reads";
    press(rig, QStringLiteral("Tab"));
    heard.step("Tab in the window", QStringLiteral("Обновить"));
    press(rig, QStringLiteral("Tab"));
    heard.step("Tab again", QStringLiteral("Закрыть"));
    press(rig, QStringLiteral("Escape"));
    EXPECT_TRUE(rig.slidOut(3000)) << "Escape closes";

    const QString typing = rig.session.startTypingWindow();
    ASSERT_FALSE(typing.isEmpty());
    heard.step("a scheduled show", QStringLiteral("Санкт-Петербург, "),
        static_cast<int>(saved + 75000 - rig.program.elapsedMs()));
    EXPECT_EQ(rig.activeWindow(), typing) << "the keyboard stays where it was";
}

} // namespace
} // namespace x11test
