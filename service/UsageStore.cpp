/*
 * Keeps usage counts in SQLite through small prepared-statement wrappers. Opening a store sets the
 * journal mode, checks the file and creates the tables, and any failing step yields no store at
 * all. Both ways of adding counts go through one write routine, which either commits the whole
 * batch or leaves the database as it was. A failure in opening or writing ends up in m_failure,
 * while queries keep theirs in their own statement.
 */
#include "service/UsageStore.h"

#include <sqlite3.h>

namespace service {
namespace {

// Each IF NOT EXISTS lets this run on every open. The primary key of usage is what the upsert in
// write() conflicts on, and that of imports refuses a second import under the same name.
constexpr const char *kSchema
    = "CREATE TABLE IF NOT EXISTS usage (day TEXT NOT NULL, event TEXT NOT NULL, "
      "version TEXT NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (day, event, version)) "
      "WITHOUT ROWID;"
      "CREATE TABLE IF NOT EXISTS imports (name TEXT PRIMARY KEY);";

// One prepared statement, finalized when it goes. Remembers its failure,
// since SQLite's own error state is reset by the next statement prepared.
class Statement {
public:
    // A failed prepare leaves m_statement null and the failure set, so step() returns early, and
    // the reset and finalize that follow do nothing on null.
    Statement(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            m_failure = UsageStore::Failure::of(db);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const QString &text)
    {
        // The UTF-8 bytes die when this method returns, so SQLITE_TRANSIENT makes SQLite take its
        // own copy.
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
    // True while rows come; false at the end or on a failure.
    bool step()
    {
        // A failure sticks: once one is recorded the statement never steps again, even after a
        // reset.
        if (failed())
            return false;
        const int result = sqlite3_step(m_statement);
        // Taken at once, while the connection still reports this statement's error.
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            m_failure = UsageStore::Failure::of(m_db);
        return result == SQLITE_ROW;
    }
    // Runs it to the end, ready to run again with new bindings.
    bool run(UsageStore::Failure *failure)
    {
        // The reset keeps the old bindings, so a caller that runs the statement again must bind
        // each parameter that changes. The failure was copied inside step(), before the reset.
        step();
        sqlite3_reset(m_statement);
        if (failed())
            *failure = m_failure;
        return !failed();
    }
    bool failed() const { return m_failure.code != SQLITE_OK; }
    const UsageStore::Failure &failure() const { return m_failure; }
    QString text(int column) const
    {
        // SQLite owns this text only until the next step, reset or finalize; the QString is a copy
        // that outlives them.
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)));
    }
    qint64 number(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    UsageStore::Failure m_failure;
};

} // namespace

// Must be called right after the failing call, because the code and message belong to the
// connection and later calls replace them.
UsageStore::Failure UsageStore::Failure::of(sqlite3 *db)
{
    return {sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))};
}

bool UsageStore::Failure::damaged() const
{
    // The low byte of an extended code is its primary code: 779, a corrupt index, gives 779 & 0xff
    // = 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

QString UsageStore::Failure::describe() const
{
    return QStringLiteral("%1, SQLite code %2").arg(text).arg(code);
}

std::unique_ptr<UsageStore> UsageStore::open(const QString &path, Failure *failure)
{
    sqlite3 *db = nullptr;
    const QByteArray name = path.isEmpty() ? QByteArray(":memory:") : path.toUtf8();
    const int opened = sqlite3_open_v2(
        name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a connection even when opening fails, except when it cannot allocate one;
    // only then is there no handle to ask for an error.
    if (!db) {
        *failure = {SQLITE_NOMEM, QStringLiteral("out of memory")};
        return nullptr;
    }
    // From here the store owns the connection, so every early return below closes it. The
    // constructor is private, which rules out make_unique.
    std::unique_ptr<UsageStore> store(new UsageStore(db));
    if (opened != SQLITE_OK)
        store->m_failure = Failure::of(db);
    // The order matters: the tables are created only after the integrity check has passed, and the
    // first failing step stops the rest and leaves its reason in m_failure.
    if (opened != SQLITE_OK || !store->exec("PRAGMA journal_mode=WAL")
        || !store->exec("PRAGMA synchronous=NORMAL") || !store->passesQuickCheck()
        || !store->exec(kSchema)) {
        *failure = store->m_failure;
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    return store;
}

UsageStore::~UsageStore()
{
    sqlite3_close(m_db);
}

// Result rows are discarded, so a query whose answer matters, such as the integrity check, needs a
// Statement instead.
bool UsageStore::exec(const char *sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    m_failure = Failure::of(m_db);
    return false;
}

// A file whose first page is sound opens well even when later pages are
// damaged; only reading them all tells.
bool UsageStore::passesQuickCheck()
{
    // The argument 1 stops the check at the first problem, as one is enough to reject the file.
    Statement check(m_db, "PRAGMA quick_check(1)");
    if (check.step()) {
        const QString verdict = check.text(0).simplified(); // one log line
        if (verdict == QLatin1String("ok"))
            return true;
        // The check itself ran without an SQLite error, so the code is set by hand to make
        // damaged() true for this failure.
        m_failure = {SQLITE_CORRUPT, QStringLiteral("integrity check: ") + verdict};
        return false;
    }
    m_failure = check.failed()
        ? check.failure()
        : Failure {SQLITE_CORRUPT, QStringLiteral("integrity check gave no verdict")};
    return false;
}

bool UsageStore::add(const std::map<Key, qint64> &counts, const QDate &oldest)
{
    return write(counts, oldest, {});
}

// A row means the name was recorded; the query never reads a column.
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

// With an empty importName this only adds counts. Otherwise the name is inserted in the same
// transaction, so counts and mark are kept or lost together; a name already present fails the
// insert and takes the counts back with it.
bool UsageStore::write(
    const std::map<Key, qint64> &counts, const QDate &oldest, const QString &importName)
{
    // IMMEDIATE takes the write lock now, so a competing writer is met here, before any count has
    // been touched.
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    {
        // Adds to what is stored: a row holding 5 that meets a gathered 3 becomes 8.
        Statement upsert(m_db,
            "INSERT INTO usage (day, event, version, count) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (day, event, version) DO UPDATE SET count = count + excluded.count");
        for (const auto &[key, count] : counts) {
            const auto &[day, event, version] = key;
            // After the first failure ok stays false and the remaining statements are skipped, so
            // m_failure keeps the original cause.
            ok = ok
                && upsert.bind(1, day.toString(Qt::ISODate))
                       .bind(2, event)
                       .bind(3, version)
                       .bind(4, count)
                       .run(&m_failure);
        }
        // ISO dates put the year first and pad with zeros, so comparing them as text is comparing
        // them in time. The day equal to oldest stays.
        ok = ok
            && Statement(m_db, "DELETE FROM usage WHERE day < ?")
                   .bind(1, oldest.toString(Qt::ISODate))
                   .run(&m_failure);
        ok = ok
            && (importName.isEmpty()
                || Statement(m_db, "INSERT INTO imports (name) VALUES (?)")
                       .bind(1, importName)
                       .run(&m_failure));
    }
    if (ok && exec("COMMIT"))
        return true;
    // A failed statement or COMMIT may leave the transaction open, or SQLite
    // may have rolled it back already; either way none of it is kept.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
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
