/*
 * Feeds made-up forecast periods to the big panel and the small ones and reads back the texts,
 * positions and pictures that result. A period is a set of text attributes, and the cases tell
 * apart an attribute that is missing, empty, not a number or out of range, since the fields treat
 * these differently. Titles also depend on the fixture's virtual clock, so tests that need another
 * moment set it before calling setInfo. Panels are reused from case to case, which also shows that
 * nothing stale survives an update where it should not.
 */
#include "DisplayFixture.h"
#include "LogCapture.h"
#include "TestText.h"
#include "view/display/ConditionIcon.h"
#include "view/display/TextField.h"
#include "view/weather/PanelBig.h"
#include "view/weather/PanelSmall.h"

namespace {

using display::TextField;

class DisplayPanelText : public DisplayTest {
protected:
    // The path must name an existing TextField, as the result of find() is dereferenced unchecked.
    QString text(const char *path) { return find<TextField>(QString::fromUtf8(path))->text(); }
    weather::PanelBig &big() { return stage.panelBig(); }
    // This is the panel whose elements are found under "p1".
    weather::PanelSmall &small() { return stage.smallPanel(1); }
};

TEST_F(DisplayPanelText, DetailsLinesFollowWhatThePeriodGives)
{
    struct Case {
        weather::Period period;
        const char *details;
    };
    // Lines come in a fixed order: precipitation, wind, humidity, pressure, each ending in a
    // newline. Wind always has a line, and a missing, empty or zero speed reads as calm; the
    // others vanish when their value is missing or empty. A zero amount of precipitation is
    // dropped while a zero chance is kept, so "0" with "0.0" gives "осадки 0%". A wind speed that
    // is a word is shown as it came, but NaN or 151 becomes a dash.
    const Case cases[] = {
        {period({{"wind_speed", "0"}, {"humidity", "80"}, {"pressure", "745"}}),
            "безветренно\nвлажность 80%\nдавление 745 мм. рт. ст.\n"},
        {period({{"wind_speed", "0.0"}}), "безветренно\n"},
        {period({{"wind_speed", ""}, {"pressure", "750"}}),
            "безветренно\nдавление 750 мм. рт. ст.\n"},
        {period({}), "безветренно\n"},
        {period({{"wind_speed", "3"}, {"pressure", "745"}}),
            "ветер 3м/с\nдавление 745 мм. рт. ст.\n"},
        {period({{"wind_speed", "2.5"}, {"humidity", ""}}), "ветер 2.5м/с\n"},
        {period({{"wind_speed", "сильный"}}), "ветер сильныйм/с\n"},
        {period({{"precip_chance", "80"}, {"precip", "1.2"}, {"wind_speed", "3"}}),
            "осадки 80%, 1.2 мм\nветер 3м/с\n"},
        {period({{"precip_chance", "0"}, {"precip", "0.0"}}), "осадки 0%\nбезветренно\n"},
        {period({{"precip_chance", "20"}, {"precip", "0"}}), "осадки 20%\nбезветренно\n"},
        {period({{"precip_chance", "80"}}), "осадки 80%\nбезветренно\n"},
        {period({{"precip", "0.4"}}), "осадки 0.4 мм\nбезветренно\n"},
        {period({{"precip_chance", ""}, {"precip", ""}}), "безветренно\n"},
        // Numbers no weather reaches are damage: shown as missing, never as numbers.
        {period({{"wind_speed", "NaN"}, {"humidity", "1e308"}, {"pressure", "-99999"}}),
            "ветер —м/с\nвлажность —%\nдавление — мм. рт. ст.\n"},
        {period({{"wind_speed", "151"}, {"humidity", "100"}, {"pressure", "826"}}),
            "ветер —м/с\nвлажность 100%\nдавление — мм. рт. ст.\n"},
        {period({{"precip_chance", "inf"}, {"precip", "-1"}}), "осадки —%, — мм\nбезветренно\n"},
    };
    for (const Case &c : cases) {
        big().setInfo(c.period);
        EXPECT_EQ(text("panelBig/description_txt"), QString::fromUtf8(c.details));
    }
}

TEST_F(DisplayPanelText, PrecipitationGoesAboveTheWindWhichStaysInPlace)
{
    auto &details = *find<TextField>(QStringLiteral("panelBig/description_txt"));
    const auto windBaseline = [&details](int line) {
        return details
            .mapToScene(
                0, TextField::GUTTER + details.style().ascentPx() + line * details.lineStep())
            .y();
    };
    const weather::Period dry
        = period({{"wind_speed", "3"}, {"humidity", "80"}, {"pressure", "745"}});
    big().setInfo(dry);
    const qreal before = windBaseline(0);
    big().setInfo(period({{"precip_chance", "80"}, {"precip", "1.2"}, {"wind_speed", "3"},
        {"humidity", "80"}, {"pressure", "745"}}));
    EXPECT_NEAR(windBaseline(1), before, 0.01);
    // The text ends in a newline, but the empty remainder after it is not counted as a line.
    EXPECT_EQ(details.shownLineCount(), 4) << "all four lines fit";
    big().setInfo(dry);
    EXPECT_NEAR(windBaseline(0), before, 0.01) << "without it the block goes back down";
}

TEST_F(DisplayPanelText, TemperatureIsTheWholeNumberWithItsSign)
{
    struct Case {
        const char *temp;
        const char *shown;
    };
    // The fraction is cut towards zero, so 7.9 gives +7° and -0.5 gives 0° without a sign. The
    // range is checked before the cut: 100.9 is a dash although it would be cut to 100, while -100
    // is still shown. An empty value leaves the field empty, but a word counts as 0°.
    const Case cases[] = {{"-0.5", "0°"}, {"7.9", "+7°"}, {"-3", "-3°"}, {"0", "0°"},
        {"12", "+12°"}, {"", ""}, {"-100", "-100°"}, {"100.9", "—"}, {"1e308", "—"},
        {"-99999", "—"}, {"NaN", "—"}, {"-inf", "—"}, {"тепло", "0°"}};
    for (const Case &c : cases) {
        big().setInfo(period({{"temp", c.temp}}));
        EXPECT_EQ(text("panelBig/temp_txt"), QString::fromUtf8(c.shown)) << c.temp;
    }
    big().setInfo(period({{"temp", "5"}}));
    // A period without a temperature must clear the old +5°, so that a stale reading does not pass
    // for the new one.
    big().setInfo(period({}));
    EXPECT_EQ(text("panelBig/temp_txt"), QString());
}

TEST_F(DisplayPanelText, TitleIsTheCityAndTheMomentOfTheUpdate)
{
    clock.setNow(QDateTime(QDate(2013, 3, 5), QTime(7, 5)));
    big().setLocation(QStringLiteral("Москва"));
    // The period's own date plays no part.
    big().setInfo(period({{"date", "2020-01-01T12:00:00"}}));
    // Day and month are written without leading zeros, hours and minutes with them: 5.3.2013 but
    // 07:05.
    EXPECT_EQ(text("panelBig/title_txt"), QStringLiteral("Москва\n5.3.2013\nвторник\n07:05\n"));
    // Every update starts the title afresh.
    clock.setNow(QDateTime(QDate(2026, 12, 20), QTime(23, 59)));
    big().setLocation(QString());
    big().setInfo(period({}));
    EXPECT_EQ(text("panelBig/title_txt"), QStringLiteral("\n20.12.2026\nвоскресенье\n23:59\n"));
    // With no city the first line is empty but still takes its place, so date, weekday and time
    // keep their heights.
    EXPECT_EQ(find<TextField>(QStringLiteral("panelBig/title_txt"))->shownLineCount(), 4);
}

TEST_F(DisplayPanelText, LongPlaceNameIsCutSoTheDateStaysInTheTitle)
{
    clock.setNow(QDateTime(QDate(2013, 3, 5), QTime(7, 5)));
    // Far longer than the box can hold. The style wraps, so an uncut name would run over several
    // lines and push the date out of the field.
    big().setLocation(QString(300, QChar(u'Ж')));
    big().setInfo(period({}));
    const auto *title = find<TextField>(QStringLiteral("panelBig/title_txt"));
    const QStringList lines = title->text().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.first().endsWith(QChar(0x2026))) << lines.first().size();
    // The newline after the time leaves an empty last item in the split.
    EXPECT_EQ(lines.mid(1), texts({"5.3.2013", "вторник", "07:05", ""}));
    // Equal only when the field has room for all of its text; otherwise the shown part would be
    // shorter.
    EXPECT_EQ(title->shownText(), title->text());
}

TEST_F(DisplayPanelText, BigDescriptionStaysWhenThePeriodHasNone)
{
    big().setInfo(period({{"desc", "ясно"}}));
    // Unlike the temperature, an empty description keeps the previous one. The small panels
    // differ: there an empty description empties the field.
    big().setInfo(period({{"desc", ""}}));
    EXPECT_EQ(text("panelBig/type_txt"), QStringLiteral("ясно"));
    big().setInfo(period({{"desc", "гроза"}}));
    EXPECT_EQ(text("panelBig/type_txt"), QStringLiteral("гроза"));
}

TEST_F(DisplayPanelText, SmallDescriptionMovesUpWhenLongerThanFourteenCharacters)
{
    struct Case {
        const char *desc;
        qreal y;
    };
    // The number of characters decides, not the drawn width: up to 14 the text starts at 79, from
    // 15 on at 63, which leaves room for a second line. The short text after a long one checks
    // that the field comes back down.
    const Case cases[] = {
        {"переменнаяобла", 79}, // 14 characters
        {"переменная обла", 63}, // 15 characters
        {"ясно", 79}, {"", 79}, {"сильная гроза с градом", 63},
        {"iiiiiiiiiiiiiiii", 63}, // narrow letters count the same
    };
    const auto *type = find<TextField>(QStringLiteral("p1/type_txt"));
    for (const Case &c : cases) {
        small().setInfo(period({{"desc", c.desc}}));
        EXPECT_EQ(type->text(), QString::fromUtf8(c.desc));
        EXPECT_NEAR(type->textOrigin().y(), c.y, 1e-9) << c.desc;
        EXPECT_NEAR(type->textOrigin().x(), 2, 1e-9);
    }
}

TEST_F(DisplayPanelText, SmallTitleIsDayPartOfDayAndTemperature)
{
    struct Case {
        const char *date;
        const char *temp;
        const char *title;
    };
    // The clock stands on Wednesday 16 December 2026, 18:45.
    const Case cases[] = {
        {"2026-12-16T21:00:00", "5", "сегодня, вечер, +5°"},
        {"2026-12-16T00:00:00", "-0.5", "сегодня, ночь, 0°"},
        {"2026-12-17T04:00:00", "-12", "четверг, утро, -12°"},
        {"2026-12-21T19:59:00", "7.9", "понедельник, день, +7°"},
        {"2026-12-17T09:00:00", nullptr, "четверг, утро, 0°"},
        {"завтра", "5", "+5°"},
        {"", "-1", "-1°"},
    };
    for (const Case &c : cases) {
        // A null temp leaves the attribute out altogether, which is not the same case as an empty
        // one.
        small().setInfo(
            c.temp ? period({{"date", c.date}, {"temp", c.temp}}) : period({{"date", c.date}}));
        EXPECT_EQ(text("p1/title_txt"), QString::fromUtf8(c.title)) << c.date;
    }
}

TEST_F(DisplayPanelText, EverySmallTitleStandsWholeOnItsOneLine)
{
    const auto *title = find<TextField>(QStringLiteral("p1/title_txt"));
    // Thursday 17 to Wednesday 23 December: every weekday's name.
    for (int day = 17; day <= 23; ++day) {
        // One hour for each part of the day; with seven weekdays and four temperatures this makes
        // 112 titles.
        for (const char *hour : {"00", "04", "10", "20"}) {
            for (const char *temp : {"-100", "100", "-30", "35"}) {
                const QString date = QStringLiteral("2026-12-%1T%2:00:00").arg(day).arg(QLatin1String(hour));
                // The temporary UTF-8 bytes live until the end of this statement, and period()
                // copies them into strings before that.
                small().setInfo(period({{"date", date.toUtf8().constData()}, {"temp", temp}}));
                EXPECT_EQ(title->shownText(), title->text()) << title->text().toStdString();
            }
        }
    }
    // The last round is the 23rd at 20:00 with 35, which proves that the loop really set the
    // titles it compared.
    EXPECT_EQ(title->text(), QStringLiteral("среда, вечер, +35°"));
}

TEST_F(DisplayPanelText, UnknownConditionBlanksThePictureAndTheRestGoesOn)
{
    // Must exist before setInfo is called, in order to catch the message checked at the end.
    LogCapture log;
    const auto *icon = find<display::ConditionIcon>(QStringLiteral("p2/icon"));
    auto &panel = stage.smallPanel(2);
    panel.setInfo(period({{"icon", "sun"}, {"desc", "ясно"}}));
    EXPECT_EQ(icon->currentLabel(), QStringLiteral("sun"));
    // Labels are matched by case, so "Sun" is unknown although "sun" has just worked. The earlier
    // picture must go, or the panel would show sun beside a text about fog.
    panel.setInfo(period({{"icon", "Sun"}, {"desc", "туман"}, {"temp", "4"}}));
    EXPECT_EQ(icon->currentFrame(), 1);
    EXPECT_EQ(text("p2/type_txt"), QStringLiteral("туман"));
    EXPECT_TRUE(text("p2/title_txt").endsWith(QStringLiteral("+4°")));
    EXPECT_TRUE(log.contains(QStringLiteral("p2: no picture for condition \"Sun\"")));
}

} // namespace
