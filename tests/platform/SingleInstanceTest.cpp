#include "platform/SingleInstance.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/lock");
    {
        platform::SingleInstance first(path);
        ASSERT_TRUE(first.acquire());
        EXPECT_TRUE(first.acquire());
        platform::SingleInstance second(path);
        EXPECT_FALSE(second.acquire());
    }
    platform::SingleInstance third(path);
    EXPECT_TRUE(third.acquire());
}

TEST(SingleInstance, MarkerOfACrashedProcessDoesNotBlock)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/lock");
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Pid far above any live process, as a crashed owner would leave it.
    stale.write("4194000\nnimbolux\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n");
    stale.close();
    platform::SingleInstance next(path);
    EXPECT_TRUE(next.acquire());
}

} // namespace
