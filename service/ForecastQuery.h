#pragma once

#include "service/HttpReply.h"

#include <QString>

#include <optional>

namespace service {

// The query of a forecast request: `city` (a city identifier, once) and,
// optionally and at most once each, `lang` (letters), `ver` and `rnd`
// (digits). Other keys are ignored.
struct ForecastQuery {
    qint64 city = 0;

    // nullopt with `error` set for a malformed query.
    static std::optional<ForecastQuery> parse(const QueryParams &params, QString *error);
};

} // namespace service
