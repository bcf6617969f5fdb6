#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

struct sqlite3;

namespace service {

// Usage counts in an SQLite database: one row per day, event and version.
// Writes go in one transaction each, in write-ahead-log mode, so that a
// process killed at any moment leaves every committed count and a sound
// database. An empty path keeps the database in memory. Not thread-safe.
class UsageStore {
public:
    using Key = std::tuple<QDate, QString, QString>; // day, event, version
    struct Row {
        QDate day;
        QString event;
        QString version;
        qint64 count = 0;
    };

    // Nullptr, with `error` set, when the file cannot be opened as a database.
    static std::unique_ptr<UsageStore> open(const QString &path, QString *error);
    ~UsageStore();

    // Adds `counts` and drops days before `oldest`, in one transaction.
    bool add(const std::map<Key, qint64> &counts, const QDate &oldest);
    // Whether the named import was done; marks it done with the counts it brought.
    bool imported(const QString &name);
    bool addImport(const QString &name, const std::map<Key, qint64> &counts, const QDate &oldest);
    // Oldest day first, then event and version.
    std::vector<Row> rows();
    std::set<QString> versionsOf(const QDate &day);

private:
    explicit UsageStore(sqlite3 *db) : m_db(db) { }
    bool exec(const char *sql);
    bool write(const std::map<Key, qint64> &counts, const QDate &oldest, const QString &importName);

    sqlite3 *m_db;
};

} // namespace service
