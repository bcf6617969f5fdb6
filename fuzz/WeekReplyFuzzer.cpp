// The service's week reply as the week window reads it, and the texts and
// chart series it makes of its values.
#include "FuzzTarget.h"

#include "host/week/HourSeries.h"
#include "host/week/WeekReply.h"
#include "host/week/WeekTexts.h"

using host::WeekReply;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString refusal;
    const auto reply = WeekReply::parse(fuzz::bytes(data, size), &refusal);
    if (!reply) {
        fuzz::require(!refusal.isEmpty(), "a reply refused without a reason");
        return 0;
    }
    fuzz::require(reply->days().size() <= WeekReply::MAX_DAYS, "too many days");
    fuzz::require(reply->hours().size() <= WeekReply::MAX_HOURS, "too many hours");
    for (const weather::Period &day : reply->days())
        host::WeekTexts::dayLine(day);
    host::WeekTexts::hoursSummary(reply->hours(), reply->now().date());
    // This text takes the machine's clock, while the summary and the series take the time from the
    // reply itself.
    host::WeekTexts::origin(*reply, QDateTime::currentDateTime());
    const auto series = host::HourSeries::of(reply->hours(), reply->days(), reply->now());
    // The series has to keep one entry per hour of the reply, so that none is dropped or added.
    fuzz::require(series.hours.size() == reply->hours().size(), "an hour lost");
    // Turns are indexes into the series: with 48 hours, 0 to 47 pass and 48 fails. An empty series
    // therefore allows no turn at all.
    for (const int hour : series.turns(3))
        fuzz::require(hour >= 0 && hour < series.hours.size(), "a turn outside the hours");
    return 0;
}
