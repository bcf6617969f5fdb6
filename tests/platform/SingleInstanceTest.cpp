/*
 * Checks a lock file that lets one holder at a time through, both inside one process and between
 * processes. An attempt ends as acquired, held elsewhere or failed, and the tests keep the last
 * two apart: another owner is a normal answer, an unusable path is an error with a text. Ownership
 * ends with the object or with the owning process, and a file left behind does not count as held.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Result = platform::SingleInstance::Result;

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/lock");
    {
        platform::SingleInstance first(path);
        ASSERT_EQ(first.acquire(), Result::Acquired);
        // Asking again while holding the lock succeeds and does not conflict with itself.
        EXPECT_EQ(first.acquire(), Result::Acquired);
        // A separate object on the same path is refused even within this process.
        platform::SingleInstance second(path);
        EXPECT_EQ(second.acquire(), Result::HeldElsewhere);
    }
    // Leaving the block destroyed the holder, which is what frees the lock; there is no explicit
    // release.
    platform::SingleInstance third(path);
    EXPECT_EQ(third.acquire(), Result::Acquired);
}

TEST(SingleInstance, AnOwnerKilledOutrightFreesTheMarker)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "no flock program";
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/lock");
    // Another process holds the lock, says so, and then waits: flock itself
    // holds it (its command does not inherit it) until it is killed.
    QProcess owner;
    owner.start(flock, {QStringLiteral("-n"), QStringLiteral("-o"), path, QStringLiteral("sh"),
                           QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
    // The word held is printed by the command flock starts once it has the lock, so waiting for
    // output avoids trying too early.
    ASSERT_TRUE(owner.waitForReadyRead(10000)) << owner.errorString().toStdString();
    platform::SingleInstance blocked(path);
    EXPECT_EQ(blocked.acquire(), Result::HeldElsewhere);

    owner.kill();
    ASSERT_TRUE(owner.waitForFinished(10000));
    owner.closeWriteChannel(); // ends the waiting command too
    // The object refused earlier is used again: a refusal is not final, and acquire makes a new
    // attempt.
    EXPECT_EQ(blocked.acquire(), Result::Acquired);
}

TEST(SingleInstance, ALeftOverFileBlocksNothingAndAnUnusablePlaceIsAFailure)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QFile(folder + QStringLiteral("/empty")).open(QIODevice::WriteOnly);
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + QStringLiteral("/fifo")).constData(), 0600), 0);
    // Points at the same empty file that can be acquired directly, so its failure below comes from
    // the link, not from the target.
    QFile::link(folder + QStringLiteral("/empty"), folder + QStringLiteral("/link"));
    QDir(folder).mkdir(QStringLiteral("folder"));
    const struct {
        const char *name;
        Result expected;
    } cases[] = {
        {"empty", Result::Acquired}, // left by an owner killed before it wrote anything
        {"missing/lock", Result::Failed},
        {"empty/lock", Result::Failed},
        {"fifo", Result::Failed},
        {"link", Result::Failed},
        {"folder", Result::Failed},
    };
    for (const auto &c : cases) {
        platform::SingleInstance instance(folder + QLatin1Char('/') + QLatin1String(c.name));
        EXPECT_EQ(instance.acquire(), c.expected) << c.name;
        // The error text is filled exactly when the result is Failed; a successful attempt leaves
        // it empty.
        EXPECT_EQ(instance.errorString().isEmpty(), c.expected != Result::Failed) << c.name;
    }
}

} // namespace
