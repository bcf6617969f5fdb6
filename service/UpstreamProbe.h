#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace service {

// Whether the weather source answers at all (any HTTP status, over a checked
// TLS connection) within `timeout`, name lookup included. Sends no forecast
// query.
bool upstreamAnswers(const QUrl &endpoint, std::chrono::seconds timeout, const QString &caFile);

} // namespace service
