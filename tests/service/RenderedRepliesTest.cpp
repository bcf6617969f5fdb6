/*
 * Checks when a stored reply is reused. The writer passed in counts its own runs, so that count
 * tells a kept reply from a newly written one.
 */
#include "service/RenderedReplies.h"

#include <gtest/gtest.h>

TEST(RenderedRepliesTest, AReplyIsReusedOnlyForTheSameCityForecastAndSecond)
{
    const auto forecast = std::make_shared<const service::Forecast>();
    // Equal in content to the first but a separate object, so the new reply it gets below comes
    // from its identity.
    const auto refreshed = std::make_shared<const service::Forecast>();
    service::RenderedReplies replies;
    int written = 0; // the reply says how often it had to be written
    const auto write = [&] {
        return std::optional(service::HttpReply::text(200, QString::number(++written)));
    };

    EXPECT_EQ(replies.replyFor(1, forecast, 5'000, write)->body, "1\n");
    // 5000 and 5999 ms both fall in second 5; 6000 begins the next.
    EXPECT_EQ(replies.replyFor(1, forecast, 5'999, write)->body, "1\n");
    struct Case {
        const char *what;
        qint64 city;
        std::shared_ptr<const service::Forecast> forecast;
        qint64 nowMs;
        const char *body;
    };
    // The order matters: the cases share one cache, and the last relies on the entry made by the
    // second.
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
    const auto forecast = std::make_shared<const service::Forecast>();
    service::RenderedReplies replies;
    int tries = 0;
    const auto fails = [&]() -> std::optional<service::HttpReply> {
        ++tries;
        return std::nullopt;
    };
    EXPECT_FALSE(replies.replyFor(1, forecast, 0, fails));
    // An empty result is not kept, so the same key calls the writer again.
    EXPECT_FALSE(replies.replyFor(1, forecast, 0, fails));
    EXPECT_EQ(tries, 2);
}
