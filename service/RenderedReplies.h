#pragma once

#include "service/Forecast.h"
#include "service/HttpReply.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace service {

// The last forecast reply written for each city, kept while its forecast and
// the second it was written in stay the same: the reply's text follows the
// clock no finer than a minute, and writing and hashing it costs far more
// than serving it. Bounded by the number of cities asked for.
class RenderedReplies {
public:
    using Render = std::function<std::optional<HttpReply>()>;

    // The reply for `cityId` written at `nowMs` from `forecast`; `render`
    // writes it when none is kept for that forecast and second.
    std::optional<HttpReply> replyFor(qint64 cityId,
        const std::shared_ptr<const Forecast> &forecast, qint64 nowMs, const Render &render);

private:
    struct Kept {
        std::shared_ptr<const Forecast> forecast; // held, so its address is never reused
        qint64 second = 0;
        HttpReply reply;
    };

    std::mutex m_mutex;
    std::unordered_map<qint64, Kept> m_kept;
};

} // namespace service
