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

    // What SQLite said when something failed.
    struct Failure {
        int code = 0; // SQLite's extended result code
        QString text;

        static Failure of(sqlite3 *db);
        // The file is damaged or not a database at all: it will not get better.
        bool damaged() const;
        QString describe() const;
    };

    // Nullptr, with `failure` set, when the file cannot be opened as a sound
    // database (its quick integrity check included).
    static std::unique_ptr<UsageStore> open(const QString &path, Failure *failure);
    ~UsageStore();

    // Adds `counts` and drops days before `oldest`, in one transaction; false,
    // with lastFailure() set, when nothing of it was written.
    bool add(const std::map<Key, qint64> &counts, const QDate &oldest);
    // Whether the named import was done; marks it done with the counts it brought.
    bool imported(const QString &name);
    bool addImport(const QString &name, const std::map<Key, qint64> &counts, const QDate &oldest);
    // Oldest day first, then event and version.
    std::vector<Row> rows();
    std::set<QString> versionsOf(const QDate &day);
    const Failure &lastFailure() const { return m_failure; }

private:
    explicit UsageStore(sqlite3 *db) : m_db(db) { }
    bool exec(const char *sql);
    bool passesQuickCheck();
    bool write(const std::map<Key, qint64> &counts, const QDate &oldest, const QString &importName);

    sqlite3 *m_db;
    Failure m_failure;
};

} // namespace service
