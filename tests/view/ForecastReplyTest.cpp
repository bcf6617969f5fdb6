#include "view/weather/ForecastReply.h"
#include "ForecastXml.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <climits>

using weather::ForecastReply;
using weather::Period;

namespace {

QStringList descriptions(const ForecastReply &reply)
{
    QStringList all;
    for (const Period &period : reply.periods())
        all << period.attribute(QStringLiteral("desc"));
    return all;
}

TEST(ForecastReply, ReadsRootAttributesAndTheFirstFivePeriods)
{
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
    const QByteArray plain = R"(<r ver="1.8"><a desc="x" temp="1"/><b desc="y">text</b></r>)";
    const QByteArray decorated
            = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c -->\n<r ver=\"1.8\">\n"
              "  <?pi data?>\n  <!-- between -->\n  <a desc=\"x\" temp=\"1\"/>\n"
              "  <b desc=\"y\"><c>text</c></b>\n</r>\n<!-- after -->\n";
    for (const QByteArray &body : {plain, decorated}) {
        const auto reply = ForecastReply::parse(body);
        ASSERT_TRUE(reply) << body.constData();
        EXPECT_EQ(reply->version(), QStringLiteral("1.8"));
        EXPECT_EQ(descriptions(*reply), texts({"x", "y"}));
    }
}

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

TEST(ForecastReply, RefusesWhatIsNotOneWellFormedDocument)
{
    const char *const bodies[] = {
            "<r><a></r>", "<r/><r/>", "<r a=1/>", "<r a=\"1\" a=\"2\"/>", "<?xml version=\"1.0\"?>",
            "<r>&undeclared;</r>", "garbage <r/>", "<r><a desc=\"cut off",
            // Entity expansion, and a document type at all: the service sends none.
            "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r x=\"&c;&c;&c;&c;\"/>",
            "<!DOCTYPE r><r/>",
            "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>"};
    for (const char *body : bodies)
        EXPECT_FALSE(ForecastReply::parse(body)) << body;
}

TEST(ForecastReply, SurvivesDeepNestingAndManyAttributes)
{
    constexpr int depth = 200000;
    QByteArray deep = "<r city=\"deep\">";
    for (int i = 0; i < depth; ++i)
        deep += "<a>";
    for (int i = 0; i < depth; ++i)
        deep += "</a>";
    deep += "</r>";
    const auto reply = ForecastReply::parse(deep);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->city(), QStringLiteral("deep"));
    EXPECT_EQ(reply->periods().size(), 1);

    QByteArray wide = "<r><a";
    for (int i = 0; i < 20000; ++i)
        wide += " n" + QByteArray::number(i) + "=\"v\"";
    wide += "/></r>";
    const auto wideReply = ForecastReply::parse(wide);
    ASSERT_TRUE(wideReply);
    EXPECT_EQ(wideReply->periods().first().attributes().size(), 20000);
}

TEST(ForecastReply, BytesThatAreNotUtf8BecomeReplacementCharacters)
{
    // "Москва" in windows-1251, under a declaration that claims it.
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                            "<r city=\"\xCC\xEE\xF1\xEA\xE2\xE0\"><a/></r>";
    const auto reply = ForecastReply::parse(body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->city(), QString(6, QChar::ReplacementCharacter));
}

TEST(Period, TemperatureIsAWholeNumberCutTowardZero)
{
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
    EXPECT_EQ(Period().temperature(), 0);
}

} // namespace
