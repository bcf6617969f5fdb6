// The forecast service's reply as the view reads it, and the texts the
// panels make of its values.
#include "FuzzTarget.h"

#include "view/weather/ForecastReply.h"
#include "view/weather/Utils.h"
#include "view/weather/WholeNumber.h"

#include <algorithm>

using weather::ForecastReply;
using weather::Period;
using weather::Utils;

namespace {

// True if the text holds one of U+202A to U+202E (embeddings and overrides) or U+2066 to U+2069
// (isolates). All of these fit in one UTF-16 unit, so looking at units one by one misses none;
// U+200E, for instance, lies outside both ranges and passes.
bool hasDirectionalFormatting(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
}

// The converted values are dropped: the calls are made so that a crash in them shows up. The date
// goes on to both formatters whatever parseDate made of it.
void readPeriod(const Period &period)
{
    for (const QString &value : period.attributes()) {
        fuzz::require(!hasDirectionalFormatting(value), "a value keeps a directional mark");
        weather::wholeNumber(value);
    }
    Utils::formatTemp(period.temperature());
    const QDateTime date = Utils::parseDate(period.attribute(QStringLiteral("date")));
    Utils::getStrDayTime(date);
    Utils::timeFormat(date);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString refusal;
    const auto reply = ForecastReply::parse(fuzz::bytes(data, size), &refusal);
    if (!reply) {
        fuzz::require(!refusal.isEmpty(), "a reply refused without a reason");
        return 0;
    }
    fuzz::require(reply->periods().size() <= ForecastReply::MAX_PERIODS, "too many periods");
    fuzz::require(!hasDirectionalFormatting(reply->city()), "the city keeps a directional mark");
    for (const Period &period : reply->periods())
        readPeriod(period);
    return 0;
}
