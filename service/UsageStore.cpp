#include "service/UsageStore.h"

#include "service/Logging.h"

#include <sqlite3.h>

namespace service {
namespace {

constexpr const char *kSchema
    = "CREATE TABLE IF NOT EXISTS usage (day TEXT NOT NULL, event TEXT NOT NULL, "
      "version TEXT NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (day, event, version)) "
      "WITHOUT ROWID;"
      "CREATE TABLE IF NOT EXISTS imports (name TEXT PRIMARY KEY);";

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql)
    {
        sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(
            m_statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    // True while rows come; `done` tells a finished statement from a failed one.
    bool step(bool *done = nullptr)
    {
        const int result = m_statement ? sqlite3_step(m_statement) : SQLITE_ERROR;
        if (done)
            *done = result == SQLITE_DONE;
        return result == SQLITE_ROW;
    }
    bool run()
    {
        bool done = false;
        step(&done);
        sqlite3_reset(m_statement);
        return done;
    }
    QString text(int column) const
    {
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)));
    }
    qint64 number(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace

std::unique_ptr<UsageStore> UsageStore::open(const QString &path, QString *error)
{
    sqlite3 *db = nullptr;
    const QByteArray name = path.isEmpty() ? QByteArray(":memory:") : path.toUtf8();
    sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<UsageStore> store(new UsageStore(db));
    if (!db || !store->exec("PRAGMA journal_mode=WAL") || !store->exec("PRAGMA synchronous=NORMAL")
        || !store->exec(kSchema)) {
        *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    return store;
}

UsageStore::~UsageStore()
{
    sqlite3_close(m_db);
}

bool UsageStore::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool UsageStore::add(const std::map<Key, qint64> &counts, const QDate &oldest)
{
    return write(counts, oldest, {});
}

bool UsageStore::imported(const QString &name)
{
    Statement query(m_db, "SELECT 1 FROM imports WHERE name = ?");
    return query.bind(1, name).step();
}

bool UsageStore::addImport(
    const QString &name, const std::map<Key, qint64> &counts, const QDate &oldest)
{
    return write(counts, oldest, name);
}

bool UsageStore::write(
    const std::map<Key, qint64> &counts, const QDate &oldest, const QString &importName)
{
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    {
        Statement upsert(m_db,
            "INSERT INTO usage (day, event, version, count) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (day, event, version) DO UPDATE SET count = count + excluded.count");
        for (const auto &[key, count] : counts) {
            const auto &[day, event, version] = key;
            ok = ok
                && upsert.bind(1, day.toString(Qt::ISODate))
                       .bind(2, event)
                       .bind(3, version)
                       .bind(4, count)
                       .run();
        }
        Statement drop(m_db, "DELETE FROM usage WHERE day < ?");
        ok = ok && drop.bind(1, oldest.toString(Qt::ISODate)).run();
        if (!importName.isEmpty()) {
            Statement mark(m_db, "INSERT INTO imports (name) VALUES (?)");
            ok = ok && mark.bind(1, importName).run();
        }
    }
    if (!ok) {
        qCWarning(lcService) << "cannot save the usage counts:" << sqlite3_errmsg(m_db);
        exec("ROLLBACK");
        return false;
    }
    return exec("COMMIT");
}

std::vector<UsageStore::Row> UsageStore::rows()
{
    Statement query(
        m_db, "SELECT day, event, version, count FROM usage ORDER BY day, event, version");
    std::vector<Row> rows;
    while (query.step())
        rows.push_back({QDate::fromString(query.text(0), Qt::ISODate), query.text(1), query.text(2),
            query.number(3)});
    return rows;
}

std::set<QString> UsageStore::versionsOf(const QDate &day)
{
    Statement query(m_db, "SELECT DISTINCT version FROM usage WHERE day = ?");
    query.bind(1, day.toString(Qt::ISODate));
    std::set<QString> versions;
    while (query.step())
        versions.insert(query.text(0));
    return versions;
}

} // namespace service
