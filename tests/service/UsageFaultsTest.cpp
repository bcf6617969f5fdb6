// The usage counts when their database is damaged or the disk is full: what
// was acknowledged is kept, said when it cannot be, and never counted twice.
#include "FullDisk.h"
#include "ServiceLog.h"

#include "service/UsageCounter.h"

#include "platform/VirtualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using service::UsageCounter;

namespace {

constexpr qint64 kDay = 24 * 3600 * 1000LL;
// The damage starts at this offset. The bytes before it, with SQLite's file header, stay intact,
// so the file still looks like a database.
constexpr qint64 kPage = 4096;

// Adds up all days, since a test may move the clock; rows of other events or versions add nothing.
qint64 startsOf(const UsageCounter &counter)
{
    qint64 total = 0;
    for (const auto &row : counter.rows())
        total += row.event == QLatin1String("Start") && row.version == QLatin1String("1.7")
            ? row.count
            : 0;
    return total;
}

void ping(UsageCounter &counter, const char *event = "Start")
{
    counter.count(QString::fromLatin1(event), QStringLiteral("1.7"));
}

// Gives each test a directory, a virtual clock and a log of its own, with a disk that can be
// filled and freed while a database is open.
class UsageFaultsTest : public ::testing::Test {
protected:
    // A counter that saved one "Start" ping before the disk filled up.
    std::unique_ptr<UsageCounter> savedOneThenFull()
    {
        auto counter = std::make_unique<UsageCounter>(clock, store);
        ping(*counter);
        EXPECT_EQ(startsOf(*counter), 1);
        disk.fill();
        return counter;
    }

    servicetest::FullDisk disk; // first: outlives every database opened
    QTemporaryDir dir;
    // Built from dir, so it has to be declared after it.
    const QString store = dir.filePath(QStringLiteral("usage.sqlite"));
    platform::VirtualClock clock;
    servicetest::ServiceLog log;
};

} // namespace

TEST_F(UsageFaultsTest, ADatabaseDamagedPastItsFirstPageIsSetAsideAtStart)
{
    {
        UsageCounter counter(clock, store);
        // Three events for every allowed version over ten days make the database large enough to
        // have pages past the first, which the size check below confirms.
        for (int day = 0; day < 10; ++day, clock.advance(kDay))
            for (int version = 0; version < UsageCounter::MAX_VERSIONS_PER_DAY; ++version)
                for (const char *event : {"Install", "Start", "ShowManually"})
                    counter.count(QString::fromLatin1(event), QStringLiteral("1.%1").arg(version));
    }
    // With no write-ahead log left, all the data are in the main file, and overwriting that file
    // really damages them.
    ASSERT_FALSE(QFile::exists(store + QStringLiteral("-wal")));
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 3 * kPage);
    file.seek(kPage);
    // Keeps the file's size and replaces everything after the first page.
    file.write(QByteArray(file.size() - kPage, '\x5a'));
    file.seek(0);
    const QByteArray damaged = file.readAll();
    file.close();

    {
        UsageCounter counter(clock, store);
        ping(counter);
        // Only the new ping: none of the old rows are carried over.
        EXPECT_EQ(counter.rows().size(), 1u);
    }
    EXPECT_EQ(startsOf(UsageCounter(clock, store)), 1) << "the new database keeps its counts";
    // Once, although the store is opened twice after the damage; the second opening finds the new,
    // sound database.
    EXPECT_EQ(log.count(QStringLiteral("is damaged")), 1) << log.all().toStdString();
    EXPECT_EQ(log.count(QStringLiteral("cannot save")), 0) << log.all().toStdString();
    const QStringList aside
        = QDir(dir.path()).entryList({QStringLiteral("usage.sqlite.damaged-*")});
    ASSERT_EQ(aside.size(), 1) << aside.join(QLatin1Char(' ')).toStdString();
    QFile kept(dir.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged) << "set aside byte for byte";
}

TEST_F(UsageFaultsTest, AFailedWriteLeavesNothingBehind)
{
    service::UsageStore::Failure failure;
    const auto database = service::UsageStore::open(store, &failure);
    ASSERT_TRUE(database) << failure.describe().toStdString();
    const QDate day(2026, 12, 16);
    const std::map<service::UsageStore::Key, qint64> counts {
        {{day, QStringLiteral("Start"), QStringLiteral("1.7")}, 2}};
    ASSERT_TRUE(database->addImport(QStringLiteral("usage.json"), counts, day));
    // The name of an import is unique in the database, so the same file cannot be added a second
    // time.
    EXPECT_FALSE(database->addImport(QStringLiteral("usage.json"), counts, day));
    EXPECT_EQ(database->lastFailure().describe(),
        QStringLiteral("UNIQUE constraint failed: imports.name, SQLite code 1555"));
    EXPECT_TRUE(database->add(counts, day)) << "the failed one is rolled back, not left open";
    ASSERT_EQ(database->rows().size(), 1u);
    // 2 from the import and 2 from add(); the refused import would have made it 6.
    EXPECT_EQ(database->rows().front().count, 4);
}

TEST_F(UsageFaultsTest, WithTheDiskFullPingsAreCountedAndSavedWhenSpaceReturns)
{
    {
        const auto counter = savedOneThenFull();
        // Every round fails to save again, yet the message below may appear only once.
        for (int more = 1; more <= 3; ++more) {
            ping(*counter);
            EXPECT_EQ(startsOf(*counter), 1 + more) << "still counted, in memory";
        }
        EXPECT_EQ(log.count(QStringLiteral("cannot save the usage counts (database or disk is "
                                           "full, SQLite code 13)")),
            1)
            << "said once, with SQLite's own words\n"
            << log.all().toStdString();
        disk.free();
        // Reading the rows is all that happens between freeing the disk and the message "saved
        // again"; no new ping is needed.
        EXPECT_EQ(startsOf(*counter), 4);
        EXPECT_EQ(log.count(QStringLiteral("saved again")), 1) << log.all().toStdString();
    }
    // A new counter knows only what the database holds: the one saved before the disk filled and
    // the three kept in memory.
    EXPECT_EQ(startsOf(UsageCounter(clock, store)), 4) << "written once, none twice";
}

TEST_F(UsageFaultsTest, StoppingWhileTheDiskIsFullSaysWhatIsLost)
{
    {
        const auto counter = savedOneThenFull();
        ping(*counter);
        // Another event, so the number reported as lost has to cover all events. The ping saved
        // earlier is not part of it.
        ping(*counter, "Install");
    }
    // Freed only after the counter is gone, as it could still have saved the two pings otherwise.
    disk.free();
    EXPECT_EQ(log.count(QStringLiteral("2 usage pings could not be saved and are lost")), 1)
        << log.all().toStdString();
    EXPECT_EQ(startsOf(UsageCounter(clock, store)), 1);
}
