#pragma once

#include "platform/Clock.h"

#include <QDate>
#include <QString>

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace service {

// Daily counts of the program's usage events, per event and program version.
// Nothing else of a ping is kept: no address, no client identifier. Counts
// older than MAX_DAYS are dropped. With a store file they survive restarts; a
// damaged store is set aside, never overwritten. Thread-safe.
class UsageCounter {
public:
    static constexpr int MAX_DAYS = 400;
    static constexpr int MAX_VERSIONS_PER_DAY = 20; // later ones count as "other"

    struct Row {
        QDate day;
        QString event;
        QString version;
        qint64 count = 0;
    };

    // `storePath` may be empty: counts then live in memory only.
    UsageCounter(const platform::Clock &clock, QString storePath);

    void count(const QString &event, const QString &version);
    // Oldest day first.
    std::vector<Row> rows() const;

private:
    using Key = std::tuple<QDate, QString, QString>;

    void load();
    void save() const;
    void dropOldDays(const QDate &today);
    QString versionKey(const QDate &day, const QString &version) const;

    const platform::Clock &m_clock;
    const QString m_storePath;
    mutable std::mutex m_mutex;
    std::map<Key, qint64> m_counts;
};

} // namespace service
