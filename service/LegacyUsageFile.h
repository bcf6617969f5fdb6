#pragma once

#include "service/UsageStore.h"

#include <QDateTime>

#include <map>
#include <optional>

namespace service {

// The JSON file earlier versions kept the usage counts in:
// {"2026-12-16": {"Start": {"1.7": 3}}}. Nullopt when the file is damaged;
// it is then set aside as "<path>.damaged-<time>", never overwritten.
std::optional<std::map<UsageStore::Key, qint64>> readLegacyUsage(
    const QString &path, const QDateTime &now);

} // namespace service
