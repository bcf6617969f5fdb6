/*
 * Feeds reply bodies to the forecast parser and checks what it accepts, refuses and changes. A
 * parse yields either a reply, with root attributes and a list of periods, or nothing and a
 * reason. The tests go from ordinary replies through harmless decoration and plain text to
 * malformed, foreign, huge and wrongly encoded bodies. The last test covers how a single period
 * turns its temperature text into a whole number.
 */
#include "view/weather/ForecastReply.h"
#include "ForecastXml.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <climits>

using weather::ForecastReply;
using weather::Period;

namespace {

// Reduces a reply to one text per period, in document order, so a single comparison checks the
// number, order and content of the periods.
QStringList descriptions(const ForecastReply &reply)
{
    QStringList all;
    for (const Period &period : reply.periods())
        all << period.attribute(QStringLiteral("desc"));
    return all;
}

TEST(ForecastReply, ReadsRootAttributesAndTheFirstFivePeriods)
{
    // Seven periods go in and five are kept; d5 and d6 are dropped without making the reply fail.
    const auto reply = ForecastReply::parse(forecastXml(7));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->version(), QStringLiteral("1.7"));
    EXPECT_EQ(reply->city(), QStringLiteral("Москва"));
    EXPECT_EQ(descriptions(*reply), texts({"d0", "d1", "d2", "d3", "d4"}));
    const Period &now = reply->periods().first();
    EXPECT_EQ(now.attribute(QStringLiteral("icon")), QStringLiteral("sun"));
    EXPECT_EQ(now.attribute(QStringLiteral("wind_speed")), QStringLiteral("3"));
    EXPECT_FALSE(now.hasAttribute(QStringLiteral("missing")));
}

TEST(ForecastReply, CommentsInstructionsAndWhiteSpaceChangeNothing)
{
    const QByteArray plain
            = R"(<forecast ver="1.8"><a desc="x" temp="1"/><b desc="y">text</b></forecast>)";
    // Starts with a UTF-8 byte order mark and puts the text into a nested <c>, which must not be
    // counted as a period.
    const QByteArray decorated
            = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c -->\n<forecast ver=\"1.8\">\n"
              "  <?pi data?>\n  <!-- between -->\n  <a desc=\"x\" temp=\"1\"/>\n"
              "  <b desc=\"y\"><c>text</c></b>\n</forecast>\n<!-- after -->\n";
    // A document type that declares nothing, or only elements, is harmless.
    const QByteArray typed = "<!DOCTYPE forecast>" + plain;
    const QByteArray declared
            = "<!DOCTYPE forecast [<!ELEMENT forecast ANY><!ATTLIST a desc CDATA #IMPLIED>]>"
            + plain;
    for (const QByteArray &body : {plain, decorated, typed, declared}) {
        const auto reply = ForecastReply::parse(body);
        ASSERT_TRUE(reply) << body.constData();
        EXPECT_EQ(reply->version(), QStringLiteral("1.8"));
        EXPECT_EQ(descriptions(*reply), texts({"x", "y"}));
    }
}

// Such bodies parse successfully, the empty one included, so success alone does not mean that
// there is a forecast: callers have to look at the periods too.
TEST(ForecastReply, TextWithoutMarkupIsADocumentWithoutElements)
{
    for (const QByteArray &body :
         {QByteArray(), QByteArray("   \n"), QByteArray("Service down & out")}) {
        const auto reply = ForecastReply::parse(body);
        ASSERT_TRUE(reply) << body.constData();
        EXPECT_TRUE(reply->periods().isEmpty());
        EXPECT_TRUE(reply->city().isEmpty());
    }
}

// The cases fall into three groups, told apart by the reason: broken XML, a sound document with
// another root, and a document that declares entities. The root's name is case-sensitive, and a
// declared entity is enough for refusal even if nothing uses it.
TEST(ForecastReply, RefusesWhatIsNotOneWellFormedForecast)
{
    const struct {
        const char *body;
        const char *reason;
    } cases[] = {
            {"<forecast><a></forecast>", "not well-formed"},
            {"<forecast/><forecast/>", "not well-formed"},
            {"<forecast a=1/>", "not well-formed"},
            {"<forecast a=\"1\" a=\"2\"/>", "not well-formed"},
            {"<?xml version=\"1.0\"?>", "not well-formed"},
            {"<forecast>&undeclared;</forecast>", "not well-formed"},
            {"garbage <forecast/>", "not well-formed"},
            {"<forecast><a desc=\"cut off", "not well-formed"},
            // A captive portal's or a proxy's page.
            {"<html><head><title>Login</title></head><body><p temp=\"0\"/></body></html>",
             "not a forecast: the root is <html>"},
            {"<Forecast><a/><a/><a/><a/><a/></Forecast>", "not a forecast: the root is <Forecast>"},
            // Entities, expanded or external, however small the body.
            {"<!DOCTYPE forecast [<!ENTITY a \"aaaaaaaaaa\">"
             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><forecast x=\"&b;&b;\"/>",
             "the document declares entities"},
            {"<!DOCTYPE forecast [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><forecast>&x;</forecast>",
             "the document declares entities"},
            {"<!DOCTYPE forecast [<!ENTITY unused \"x\">]><forecast/>",
             "the document declares entities"},
    };
    for (const auto &c : cases) {
        // Declared inside the loop so that no reason is carried over from the case before.
        QString refusal;
        EXPECT_FALSE(ForecastReply::parse(c.body, &refusal)) << c.body;
        // Only the start is compared, which leaves room for details after the reason.
        EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.reason))) << refusal.toStdString();
    }
}

TEST(ForecastReply, DirectionalControlsAreTakenOutOfEveryValue)
{
    // Right-to-left override, embeddings, isolates and their ends; the marks
    // and the letters of right-to-left scripts stay.
    const QByteArray body = "<forecast city=\"\u202EМосква\u202C\" ver=\"1.\u20667\u2069\">"
                            "<a desc=\"\u202Bясно\u202A \u2067\u2068\u200F\u05D0\"/></forecast>";
    const auto reply = ForecastReply::parse(body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->city(), QStringLiteral("Москва"));
    EXPECT_EQ(reply->version(), QStringLiteral("1.7"));
    EXPECT_EQ(descriptions(*reply), QStringList {QStringLiteral("ясно \u200F\u05D0")});
}

TEST(ForecastReply, SurvivesDeepNestingAndManyAttributes)
{
    // Deep enough to exhaust a usual stack if the parser called itself once per level.
    constexpr int depth = 200000;
    QByteArray deep = "<forecast city=\"deep\">";
    for (int i = 0; i < depth; ++i)
        deep += "<a>";
    for (int i = 0; i < depth; ++i)
        deep += "</a>";
    deep += "</forecast>";
    const auto reply = ForecastReply::parse(deep);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->city(), QStringLiteral("deep"));
    // Only the outermost <a> is a period; the 199999 elements nested in it are not.
    EXPECT_EQ(reply->periods().size(), 1);

    // The names n0 to n19999 all differ, because a repeated attribute would make the document
    // malformed. Comparing each new name with all earlier ones would take about 200 million
    // comparisons.
    QByteArray wide = "<forecast><a";
    for (int i = 0; i < 20000; ++i)
        wide += " n" + QByteArray::number(i) + "=\"v\"";
    wide += "/></forecast>";
    const auto wideReply = ForecastReply::parse(wide);
    ASSERT_TRUE(wideReply);
    EXPECT_EQ(wideReply->periods().first().attributes().size(), 20000);
}

TEST(ForecastReply, OverlongValuesAreCutWithoutSplittingACharacter)
{
    // 255 letters and then a character outside the BMP, which straddles the limit.
    const QString longCity = QString(255, QChar(u'ж')) + QStringLiteral("\U0001F600");
    const QByteArray body = "<forecast city=\"" + longCity.toUtf8() + "\"><a desc=\""
        + QByteArray(300000, 'x') + "\"/></forecast>";
    const auto reply = ForecastReply::parse(body);
    ASSERT_TRUE(reply);
    // The last character takes two UTF-16 units, numbers 256 and 257. A cut after 256 units would
    // leave half a surrogate pair, so the whole character goes and 255 letters remain.
    EXPECT_EQ(reply->city(), QString(255, QChar(u'ж')));
    EXPECT_EQ(descriptions(*reply), QStringList {QString(ForecastReply::MAX_VALUE_LENGTH, QLatin1Char('x'))});
}

TEST(ForecastReply, BytesThatAreNotUtf8BecomeReplacementCharacters)
{
    // "Москва" in windows-1251, under a declaration that claims it.
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                            "<forecast city=\"\xCC\xEE\xF1\xEA\xE2\xE0\"><a/></forecast>";
    // The body is read as UTF-8 whatever its declaration says. None of the six bytes forms a valid
    // sequence with its neighbour, so each becomes one replacement character and the reply is
    // still accepted.
    const auto reply = ForecastReply::parse(body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->city(), QString(6, QChar::ReplacementCharacter));
}

TEST(Period, TemperatureIsAWholeNumberCutTowardZero)
{
    // The whole text must be a finite number, apart from white space around it, or the result is
    // 0: "5abc" fails as a whole, and "1e400" is too large for a double. "99999999999" is finite
    // but too large for an int and stops at INT_MAX; converting it unclamped would be undefined
    // behaviour.
    const std::pair<const char *, int> cases[] = {{"5", 5},
                                                  {"-3", -3},
                                                  {"7.9", 7},
                                                  {"-7.9", -7},
                                                  {"-0.5", 0},
                                                  {" 12 ", 12},
                                                  {"+4", 4},
                                                  {"", 0},
                                                  {"abc", 0},
                                                  {"5abc", 0},
                                                  {"1e2", 100},
                                                  {"nan", 0},
                                                  {"inf", 0},
                                                  {"1e400", 0},
                                                  {"99999999999", INT_MAX},
                                                  {"-99999999999", INT_MIN}};
    for (const auto &[text, expected] : cases) {
        const Period period({{QStringLiteral("temp"), QString::fromLatin1(text)}});
        EXPECT_EQ(period.temperature(), expected) << text;
    }
    // A period without the attribute also gives 0, so temperature() alone cannot tell a missing
    // value from a real zero.
    EXPECT_EQ(Period().temperature(), 0);
}

} // namespace
