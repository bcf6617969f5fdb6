#pragma once

#include "service/HttpReply.h"
#include "service/UsageCounter.h"

namespace service {

// GET /collect: the program's usage pings in the measurement protocol,
// version 1 (v=1, t=appview, an=nimbolux, av=<version>, cd=<event>; tid and
// cid are accepted and forgotten). A ping of a known event is counted and
// answered 204; anything else 400, uncounted.
class CollectEndpoint {
public:
    explicit CollectEndpoint(UsageCounter &counter) : m_counter(counter) { }

    HttpReply handle(const QueryParams &params);

private:
    UsageCounter &m_counter;
};

// GET weather/usage: the counts as a plain-text table, oldest day first.
HttpReply renderUsageTable(const UsageCounter &counter);

} // namespace service
