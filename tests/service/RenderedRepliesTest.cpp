#include "service/RenderedReplies.h"

#include <gtest/gtest.h>

namespace {

using service::Forecast;
using service::HttpReply;

// Counts how often the reply had to be written.
struct Writer {
    int written = 0;
    std::optional<HttpReply> operator()()
    {
        ++written;
        return HttpReply::text(200, QString::number(written));
    }
};

} // namespace

TEST(RenderedRepliesTest, AReplyIsReusedOnlyForTheSameCityForecastAndSecond)
{
    const auto forecast = std::make_shared<const Forecast>();
    const auto refreshed = std::make_shared<const Forecast>();
    service::RenderedReplies replies;
    Writer writer;
    const auto write = [&] { return writer(); };

    EXPECT_EQ(replies.replyFor(1, forecast, 5'000, write)->body, "1\n");
    EXPECT_EQ(replies.replyFor(1, forecast, 5'999, write)->body, "1\n");
    struct Case {
        const char *what;
        qint64 city;
        std::shared_ptr<const Forecast> forecast;
        qint64 nowMs;
        const char *body;
    };
    const Case cases[] = {
        {"the next second", 1, forecast, 6'000, "2\n"},
        {"a new forecast", 1, refreshed, 6'000, "3\n"},
        {"another city", 2, refreshed, 6'000, "4\n"},
        {"the first city is still kept", 1, refreshed, 6'500, "3\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(replies.replyFor(c.city, c.forecast, c.nowMs, write)->body, c.body) << c.what;
}

TEST(RenderedRepliesTest, AReplyThatCannotBeWrittenIsTriedAgain)
{
    const auto forecast = std::make_shared<const Forecast>();
    service::RenderedReplies replies;
    int tries = 0;
    const auto fails = [&]() -> std::optional<HttpReply> {
        ++tries;
        return std::nullopt;
    };
    EXPECT_FALSE(replies.replyFor(1, forecast, 0, fails));
    EXPECT_FALSE(replies.replyFor(1, forecast, 0, fails));
    EXPECT_EQ(tries, 2);
}
