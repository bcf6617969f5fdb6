#pragma once

#include "service/City.h"
#include "service/Forecast.h"

#include <QString>

#include <optional>

namespace service {

// What one call of a weather source gave.
struct FetchResult {
    // OverBudget: the service's own call budget refused the call; it never left.
    enum class Failure { None, Unreachable, Refused, RateLimited, BadAnswer, OverBudget };

    std::optional<Forecast> forecast;
    Failure failure = Failure::None;
    QString detail; // for the log; never holds request data

    static FetchResult failed(Failure failure, QString detail)
    {
        return {std::nullopt, failure, std::move(detail)};
    }
};

// Where forecasts come from: the live weather service, or recordings of it.
// Called from one thread at a time.
class ForecastSource {
public:
    virtual ~ForecastSource() = default;
    virtual FetchResult fetch(const City &city) = 0;
    // True for recordings: demonstration data, not today's weather.
    virtual bool isRecording() const = 0;
};

} // namespace service
