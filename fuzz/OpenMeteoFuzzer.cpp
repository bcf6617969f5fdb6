// Open-Meteo's forecast answer as the service reads it.
#include "FuzzTarget.h"

#include "service/OpenMeteoParser.h"

using service::OpenMeteoParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const auto forecast = OpenMeteoParser::parse(fuzz::bytes(data, size), &error);
    if (!forecast) {
        fuzz::require(!error.isEmpty(), "an answer refused without a reason");
        return 0;
    }
    fuzz::require(forecast->hourly.size() <= size_t(OpenMeteoParser::MAX_HOURS), "too many hours");
    // Each hour is compared with the one before it, so lists of none or one pass untested. The
    // comparison is strict: 10:00 followed by 10:00 fails, just as 11:00 followed by 10:00 does.
    for (size_t i = 1; i < forecast->hourly.size(); ++i)
        fuzz::require(forecast->hourly[i - 1].time < forecast->hourly[i].time,
            "hours out of order or repeated");
    return 0;
}
