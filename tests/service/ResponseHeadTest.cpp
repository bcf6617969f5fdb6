// The head a reply goes out with: status line, the endpoint's fields, the
// transport's, and what the request's version and keep-alive ask for.
#include "service/http/ResponseHead.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>

#include <regex>

namespace {

using service::HttpReply;
using service::ResponseHead;

// The body is four bytes long, which gives the Content-Length of 4 expected below. Vary is a field
// that an ordinary reply passes on and a 304 drops.
HttpReply forecast()
{
    return {200, "text/xml; charset=utf-8", QByteArray("<w/>"),
        {{"ETag", "\"abc\""}, {"Cache-Control", "public, max-age=60"}, {"Vary", "x"}}};
}

std::string headOf(const ResponseHead &head, const HttpReply &reply)
{
    // The buffer starts with other text, so a write that appended to it would fail the checks on
    // the start of the head.
    std::string out = "stale bytes are replaced";
    head.write(reply, out);
    return out;
}

TEST(ResponseHead, StatusFieldsAndLength)
{
    // The four values are the version, 11 for HTTP/1.1, then keep-alive, not modified and a HEAD
    // request.
    const std::string head = headOf({11, true, false, false}, forecast());
    // rfind() from position 0 can match only at the very start, so a result of 0 means the head
    // begins with this text. The text stops at the date, whose value changes.
    EXPECT_EQ(head.rfind("HTTP/1.1 200 OK\r\nETag: \"abc\"\r\n"
                         "Cache-Control: public, max-age=60\r\nVary: x\r\nDate: ",
                  0),
        0u)
        << head;
    EXPECT_NE(head.find("\r\nX-Content-Type-Options: nosniff\r\n"), std::string::npos);
    EXPECT_NE(head.find("\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: 4\r\n\r\n"),
        std::string::npos);
    EXPECT_EQ(head.find("Connection"), std::string::npos) << "HTTP/1.1 keeps alive unasked";
    EXPECT_EQ(head.substr(head.size() - 4), "\r\n\r\n");
}

TEST(ResponseHead, ConnectionFollowsVersionAndKeepAlive)
{
    struct Case {
        unsigned version;
        bool keepAlive;
        const char *connection; // nullptr: no field
    };
    // HTTP/1.1 keeps a connection open by default and HTTP/1.0 closes it, so the field is needed
    // only when the answer departs from that default.
    for (const Case &c : {Case {11, true, nullptr}, Case {11, false, "close"},
             Case {10, true, "keep-alive"}, Case {10, false, nullptr}}) {
        const std::string head = headOf({c.version, c.keepAlive, false, false}, forecast());
        EXPECT_EQ(
            head.rfind(c.version == 10 ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.1 200 OK\r\n", 0), 0u);
        const auto field = head.find("\r\nConnection: ");
        if (!c.connection)
            EXPECT_EQ(field, std::string::npos) << head;
        else
            EXPECT_NE(head.find(std::string("\r\nConnection: ") + c.connection + "\r\n"),
                std::string::npos)
                << head;
    }
}

TEST(ResponseHead, NotModifiedKeepsOnlyTheValidatorsAndNoLength)
{
    const std::string head = headOf({11, true, true, false}, forecast());
    EXPECT_EQ(head.rfind("HTTP/1.1 304 Not Modified\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("ETag: \"abc\""), std::string::npos);
    EXPECT_NE(head.find("Cache-Control: public, max-age=60"), std::string::npos);
    // A 304 has no body, so its type and length go; Vary goes too, though the reply sets it.
    for (const char *gone : {"\r\nVary:", "\r\nContent-Type:", "\r\nContent-Length:"})
        EXPECT_EQ(head.find(gone), std::string::npos) << gone;
}

TEST(ResponseHead, HeadGivesTheBodysLength)
{
    // The answer to HEAD carries no body but states the length that a GET would have.
    EXPECT_NE(headOf({11, true, false, true}, forecast()).find("Content-Length: 4\r\n"),
        std::string::npos);
}

TEST(ResponseHead, DateIsAnHttpDateOfNow)
{
    const std::string date(service::httpDateNow());
    EXPECT_TRUE(std::regex_match(date,
        std::regex("(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] "
                   "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) 20[0-9]{2} "
                   "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] GMT")))
        << date;
    // Cuts off the weekday and the zone: "Wed, 16 Dec 2026 11:05:07 GMT" leaves the 20 characters
    // "16 Dec 2026 11:05:07".
    QDateTime said = QLocale::c().toDateTime(
        QString::fromStdString(date.substr(5, 20)), QStringLiteral("dd MMM yyyy HH:mm:ss"));
    // The text was parsed as local time. This relabels it as UTC without moving the hours;
    // otherwise the difference would include the machine's offset.
    said.setTimeSpec(Qt::UTC);
    EXPECT_LE(std::abs(said.secsTo(QDateTime::currentDateTimeUtc())), 2) << date;
}

} // namespace
