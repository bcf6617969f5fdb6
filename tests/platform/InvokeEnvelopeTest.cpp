/*
 * Checks the XML form of a call, which is a name with string arguments, and of a single string
 * answer. The tests pin the exact text written, send awkward strings out and back, and read
 * envelopes laid out differently from the program's own. Decoding gives a result that tests as
 * false when the text is refused, so it must be checked before its fields are read.
 */
#include "platform/InvokeEnvelope.h"

#include <gtest/gtest.h>

namespace {

using platform::InvokeEnvelope;

TEST(InvokeEnvelope, WritesTheExactFormat)
{
    // Compared as text and not as parsed XML, so the order of the attributes and the lack of white
    // space belong to the format.
    EXPECT_EQ(InvokeEnvelope({QStringLiteral("appInit"), {QStringLiteral("30334")}}).toXml(),
              QStringLiteral("<invoke name=\"appInit\" returntype=\"xml\"><arguments>"
                             "<string>30334</string></arguments></invoke>"));
    // Without arguments the element is still written as an opening and closing pair, not in the
    // short form.
    EXPECT_EQ(InvokeEnvelope({QStringLiteral("init"), {}}).toXml(),
              QStringLiteral("<invoke name=\"init\" returntype=\"xml\"><arguments></arguments></invoke>"));
    EXPECT_EQ(platform::encodeStringAnswer(QStringLiteral("-1")), QStringLiteral("<string>-1</string>"));
}

TEST(InvokeEnvelope, RoundTripsTextsThatNeedEscaping)
{
    // Carriage returns are the hard case: an XML parser turns \r\n and a lone \r into \n, so they
    // survive only when written as character references. The null string must come back as one
    // empty argument and not vanish from the list.
    const QStringList texts = {QStringLiteral("|sun|,|+5°|,|ясно & <тихо>|"), QString(),
                               QStringLiteral("\"quoted\" 'single'"),
                               QStringLiteral("lines\r\nend\rand\n \t tab")};
    for (const QString &text : texts) {
        const auto decoded = InvokeEnvelope::fromXml(InvokeEnvelope({QStringLiteral("weather"), {text}}).toXml());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->name, QStringLiteral("weather"));
        EXPECT_EQ(decoded->arguments, QStringList{text});
        EXPECT_EQ(platform::decodeStringAnswer(platform::encodeStringAnswer(text)), text);
    }
}

TEST(InvokeEnvelope, ReadsWhitespaceAndOtherAttributeOrders)
{
    // The line breaks and indents between the elements must not turn into arguments, and the
    // escaped ampersand must come back as a single character.
    const auto decoded = InvokeEnvelope::fromXml(QStringLiteral(
        "<?xml version=\"1.0\"?>\n<invoke returntype=\"xml\" name=\"weather\">\n <arguments>\n"
        "  <string>a</string>\n  <string>b&amp;c</string>\n </arguments>\n</invoke>"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name, QStringLiteral("weather"));
    EXPECT_EQ(decoded->arguments, (QStringList{QStringLiteral("a"), QStringLiteral("b&c")}));
}

TEST(InvokeEnvelope, RejectsWhatIsNotAnEnvelope)
{
    // The entry with a DOCTYPE nests its entities: a has 10 characters, b 80, c 800, d 6400, e
    // 64000 and f 512000, and the argument uses f eight times. Some 600 characters would thus grow
    // to 4096000, so the text must be refused. Other entries have a wrong root, no name, a tag
    // left open, or markup inside a string.
    const QStringList bad = {
        QString(),
        QStringLiteral("init"),
        QStringLiteral("<call name=\"init\"/>"),
        QStringLiteral("<invoke returntype=\"xml\"><arguments/></invoke>"),
        QStringLiteral("<invoke name=\"weather\"><arguments><string>x</arguments></invoke>"),
        QStringLiteral("<invoke name=\"weather\"><arguments><string><b>x</b></string></arguments></invoke>"),
        QStringLiteral("<!DOCTYPE invoke [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">"
                       "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
                       "<invoke name=\"weather\"><arguments><string>&f;&f;&f;&f;&f;&f;&f;&f;</string>"
                       "</arguments></invoke>"),
        QString(2 << 20, QLatin1Char('x')),
    };
    // The message is cut to 60 characters because the last entry alone has 2097152.
    for (const QString &text : bad)
        EXPECT_FALSE(InvokeEnvelope::fromXml(text)) << text.left(60).toStdString();
    // Answers are held to the same strictness: another element or a missing end tag gives no
    // result, which differs from an empty string.
    EXPECT_FALSE(platform::decodeStringAnswer(QStringLiteral("<null/>")));
    EXPECT_FALSE(platform::decodeStringAnswer(QStringLiteral("<string>unclosed")));
}

} // namespace
