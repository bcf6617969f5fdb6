// A request target as the forecast service reads it: path and query, the
// forecast's parameters and the city identifier.
#include "FuzzTarget.h"

#include "service/CityId.h"
#include "service/ForecastQuery.h"
#include "service/http/RequestTarget.h"

#include <limits>
#include <string>

using service::ForecastQuery;
using service::RequestTarget;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (const auto id = service::parseCityId(QByteArrayView(data, qsizetype(size)))) {
        // Only up to ten digits are an identifier, so the text is a number of that value.
        fuzz::require(
            size <= 10 && *id == std::stoll(std::string(text)), "a city id not its digits");
        fuzz::require(*id <= std::numeric_limits<qint32>::max(), "a city id out of range");
    }
    const auto target = RequestTarget::parse(text);
    if (!target)
        return 0;
    fuzz::require(target->path.size() <= text.size(), "a decoded path longer than its text");
    QString error;
    if (!ForecastQuery::parse(target->params, &error))
        fuzz::require(!error.isEmpty(), "a query refused without a reason");
    return 0;
}
