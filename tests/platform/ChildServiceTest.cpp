#include "platform/ChildService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::ChildService;

void makeExecutable(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

TEST(ChildService, FindsTheServiceInstalledBesideOrBuiltInTheTree)
{
    const struct {
        const char *name;
        std::initializer_list<const char *> files;
        const char *folder;
        const char *expected; // relative to the root; empty: none
    } cases[] = {
        {"installed", {"bin/nimbolux-service"}, "bin", "bin/nimbolux-service"},
        {"build tree", {"build/service/nimbolux-service"}, "build/host",
            "build/service/nimbolux-service"},
        {"none", {}, "bin", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        for (const char *file : c.files)
            makeExecutable(root.filePath(QString::fromLatin1(file)));
        const QString folder = root.filePath(QString::fromLatin1(c.folder));
        QDir().mkpath(folder);
        const QString expected
            = *c.expected ? root.filePath(QString::fromLatin1(c.expected)) : QString();
        EXPECT_EQ(ChildService::locate(folder), expected);
    }
    QTemporaryDir root;
    QFile plain(root.filePath(QStringLiteral("nimbolux-service")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly)); // not executable
    EXPECT_EQ(ChildService::locate(root.path()), QString());
}

TEST(ChildService, RunsUntilStoppedAndLeavesNoProcess)
{
    pid_t pid = -1;
    {
        ChildService child(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(child.start());
        pid = child.pid();
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(child.isRunning());
        EXPECT_TRUE(child.start()) << "asking again while it runs";
        EXPECT_EQ(child.pid(), pid);
    }
    EXPECT_NE(kill(pid, 0), 0) << "the child is gone and reaped";
}

TEST(ChildService, AProgramThatCannotRunEndsAtOnce)
{
    ChildService missing(QStringLiteral("/nonexistent/nimbolux-service"), {});
    ASSERT_TRUE(missing.start()); // the fork succeeds; the exec fails in the child
    for (int i = 0; i < 500 && missing.isRunning(); ++i)
        usleep(10 * 1000);
    EXPECT_FALSE(missing.isRunning());
    EXPECT_FALSE(ChildService(QString(), {}).start());
}

} // namespace
