/*
 * Checks which pings are counted, how they are grouped into rows, and what becomes of the counts
 * when the store is reopened, damaged or of an older format. Pings enter through the endpoint,
 * which checks the query, or straight through count(); rows() reads them back. The virtual clock
 * decides the day a ping belongs to. Tests with a store let one counter be destroyed before the
 * next opens the same path, as a restart would.
 */
#include "service/UsageCounter.h"
#include "service/CollectEndpoint.h"

#include "platform/VirtualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using service::UsageCounter;

namespace {

// A ping that is accepted as it stands, so a test can spoil one field and know what caused the
// refusal.
service::QueryParams ping(const std::string &event, const std::string &version = "1.7")
{
    return {{"v", "1"}, {"tid", "UA-17170000-1"}, {"cid", "1234567"}, {"t", "appview"},
        {"an", "nimbolux"}, {"av", version}, {"cd", event}};
}

} // namespace

TEST(UsageCounter, CountsPingsPerDayEventAndVersion)
{
    platform::VirtualClock clock;
    UsageCounter counter(clock, {});
    service::CollectEndpoint collect(counter);
    EXPECT_EQ(collect.handle(ping("Install")).status, 204);
    EXPECT_EQ(collect.handle(ping("Start")).status, 204);
    EXPECT_EQ(collect.handle(ping("Start")).status, 204);
    EXPECT_EQ(collect.handle(ping("Start", "1.8")).status, 204);
    // One day on, the next ping falls on 2026-12-17.
    clock.advance(24 * 3600 * 1000LL);
    EXPECT_EQ(collect.handle(ping("ShowManually")).status, 204);

    const auto rows = counter.rows();
    // Five pings make four rows, as the two equal "Start" pings share one. Rows come ordered by
    // day, then event, then version, which the indexes below rely on.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].event, QStringLiteral("Install"));
    EXPECT_EQ(rows[1].event, QStringLiteral("Start"));
    EXPECT_EQ(rows[1].count, 2);
    EXPECT_EQ(rows[2].version, QStringLiteral("1.8"));
    EXPECT_EQ(rows[3].day, QDate(2026, 12, 17));
    const QByteArray table = service::renderUsageTable(counter).body;
    EXPECT_TRUE(table.contains("2026-12-16  Start         1.7      2")) << table.toStdString();
}

TEST(UsageCounter, RefusesWhatIsNotAPingOfTheProgram)
{
    platform::VirtualClock clock;
    UsageCounter counter(clock, {});
    service::CollectEndpoint collect(counter);
    auto wrong = [](const std::string &key, const std::string &value) {
        auto params = ping("Start");
        // The parameters may hold a key twice, so the good value has to go first; otherwise the
        // case would test a repeated key instead. An empty value leaves the key out altogether.
        params.erase(key);
        if (!value.empty())
            params.emplace(key, value);
        return params;
    };
    const service::QueryParams cases[] = {
        {},
        wrong("cd", "Uninstall"),
        wrong("cd", ""),
        wrong("v", "2"),
        wrong("t", "pageview"),
        wrong("an", "other"),
        wrong("av", "1.7; rm -rf /"),
        wrong("av", ""),
        wrong("cd", "Start\nInjected"),
    };
    for (const auto &params : cases)
        EXPECT_EQ(collect.handle(params).status, 400);
    // Both values are valid events, so it is the repetition that is refused.
    auto twice = ping("Start");
    twice.emplace("cd", "Install");
    EXPECT_EQ(collect.handle(twice).status, 400);
    // A refusal must also leave no count behind.
    EXPECT_TRUE(counter.rows().empty());
}

TEST(UsageCounter, ManyVersionsAreCappedAndOldDaysDropped)
{
    platform::VirtualClock clock;
    UsageCounter counter(clock, {});
    // The first MAX_VERSIONS_PER_DAY versions get rows of their own and the last five share the
    // row "other", which makes the limit plus one. That row sorts last, since digits come before
    // letters.
    for (int i = 0; i < UsageCounter::MAX_VERSIONS_PER_DAY + 5; ++i)
        counter.count(QStringLiteral("Start"), QStringLiteral("1.%1").arg(i));
    EXPECT_EQ(counter.rows().size(), static_cast<size_t>(UsageCounter::MAX_VERSIONS_PER_DAY + 1));
    EXPECT_EQ(counter.rows().back().version, QStringLiteral("other"));

    // This moves the first day just out of the days kept, so only the new ping's row is left.
    clock.advance(qint64(UsageCounter::MAX_DAYS) * 24 * 3600 * 1000);
    counter.count(QStringLiteral("Start"), QStringLiteral("1.7"));
    EXPECT_EQ(counter.rows().size(), 1u);
}

TEST(UsageCounter, StoreSurvivesRestartAndDamageIsSetAside)
{
    QTemporaryDir dir;
    // The folders in this path do not exist yet; the counter has to create them.
    const QString store = dir.filePath(QStringLiteral("state/nimbolux/usage.json"));
    platform::VirtualClock clock;
    {
        UsageCounter counter(clock, store);
        counter.count(QStringLiteral("Start"), QStringLiteral("1.7"));
        counter.count(QStringLiteral("Start"), QStringLiteral("1.7"));
    }
    EXPECT_EQ(UsageCounter(clock, store).rows().at(0).count, 2);

    QFile file(store);
    // Opening for writing empties the file, so the store becomes JSON that breaks off inside an
    // object.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"2026-12-16\": {\"Start\": ");
    file.close();
    UsageCounter counter(clock, store);
    EXPECT_TRUE(counter.rows().empty());
    const QDir folder(dir.filePath(QStringLiteral("state/nimbolux")));
    const QStringList aside = folder.entryList({QStringLiteral("usage.json*.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"2026-12-16\": {\"Start\": "));
}

TEST(UsageCounter, TheJsonOfEarlierVersionsIsImportedOnce)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("usage.json"));
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"2026-12-15": {"Start": {"1.7": 5, "1.6": 2}, "Install": {"1.7": 1}}})");
    file.close();
    platform::VirtualClock clock;
    const QString database = dir.filePath(QStringLiteral("usage.sqlite"));
    // The first run finds the JSON beside the database and imports it; the second must not do so
    // again. Each run also adds one ping of its own.
    for (int run = 0; run < 2; ++run) {
        UsageCounter counter(clock, database);
        counter.count(QStringLiteral("Start"), QStringLiteral("1.7"));
    }
    const auto rows = UsageCounter(clock, database).rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].event, QStringLiteral("Install"));
    EXPECT_EQ(rows[1].version, QStringLiteral("1.6"));
    // Importing twice would make this 10.
    EXPECT_EQ(rows[2].count, 5);
    EXPECT_EQ(rows[3].day, QDate(2026, 12, 16));
    // One ping from each run, so the second run added to what the first had saved.
    EXPECT_EQ(rows[3].count, 2);
    // The imported file is renamed, not deleted.
    EXPECT_FALSE(QFile::exists(json));
    EXPECT_TRUE(QFile::exists(json + QStringLiteral(".imported")));
}
