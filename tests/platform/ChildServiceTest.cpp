/*
 * Checks how helper programs are found from a given folder, and how a child process is started and
 * ended. The lookup cases build small file trees under a temporary root and ask one of two
 * locators for a path. The process tests start real children and watch them through their process
 * ids.
 */
#include "platform/ChildService.h"
#include "platform/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::ChildService;

// Creates the missing folders and a small executable script; the lookup tests look for it but do
// not run it. A failed ASSERT_TRUE leaves just this function, and the caller goes on.
void makeExecutable(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

TEST(ChildService, TheServiceAndTheFetchProgramAreFoundInstalledOrInTheBuildTree)
{
    const auto service = &ChildService::locate;
    const auto fetch = &platform::HttpClient::locateFetchProgram;
    const struct {
        const char *name;
        // Both locators take a folder and return a path, so one table serves them. In the "fetch
        // beside" case two candidates exist, and the one in the folder itself must win over the
        // one in ../libexec/nimbolux.
        QString (*locate)(const QString &);
        std::initializer_list<const char *> files;
        const char *folder;
        const char *expected; // relative to the root; empty: none
    } cases[] = {
        {"service installed", service, {"bin/nimbolux-service"}, "bin", "bin/nimbolux-service"},
        {"service in the build tree", service, {"build/service/nimbolux-service"}, "build/host",
            "build/service/nimbolux-service"},
        {"no service", service, {}, "bin", ""},
        {"fetch installed", fetch, {"usr/libexec/nimbolux/nimbolux-fetch"}, "usr/bin",
            "usr/libexec/nimbolux/nimbolux-fetch"},
        {"fetch beside", fetch, {"opt/nimbolux-fetch", "libexec/nimbolux/nimbolux-fetch"}, "opt",
            "opt/nimbolux-fetch"},
        {"fetch in the build tree", fetch, {"build/fetch/nimbolux-fetch"}, "build/host",
            "build/fetch/nimbolux-fetch"},
        {"no fetch", fetch, {"usr/bin/nimbolux-service"}, "usr/bin", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        for (const char *file : c.files)
            makeExecutable(root.filePath(QString::fromLatin1(file)));
        const QString folder = root.filePath(QString::fromLatin1(c.folder));
        // Some cases put no file into the folder they search from, such as build/host, so it has
        // to be made separately.
        QDir().mkpath(folder);
        const QString expected
            = *c.expected ? root.filePath(QString::fromLatin1(c.expected)) : QString();
        EXPECT_EQ(c.locate(folder), expected);
    }
    QTemporaryDir root;
    // The right name in the searched folder is not enough without the permission to execute.
    QFile plain(root.filePath(QStringLiteral("nimbolux-service")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly)); // not executable
    EXPECT_EQ(ChildService::locate(root.path()), QString());
}

TEST(ChildService, RunsUntilStoppedAndLeavesNoProcess)
{
    pid_t pid = -1;
    {
        // Thirty seconds is far longer than this block takes, so the child's end must come from
        // the destructor.
        ChildService child(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(child.start());
        pid = child.pid();
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(child.isRunning());
        // A second start() reports success but must not fork again, hence the unchanged pid below.
        EXPECT_TRUE(child.start()) << "asking again while it runs";
        EXPECT_EQ(child.pid(), pid);
    }
    // Signal 0 delivers nothing and just tests whether the pid exists. A child that had ended but
    // was not waited for would still be found, so the error also proves the reaping.
    EXPECT_NE(kill(pid, 0), 0) << "the child is gone and reaped";
}

TEST(ChildService, AProgramThatCannotRunEndsAtOnce)
{
    ChildService missing(QStringLiteral("/nonexistent/nimbolux-service"), {});
    ASSERT_TRUE(missing.start()); // the fork succeeds; the exec fails in the child
    // Polls for at least 5 seconds, 500 times 10 ms, because the child needs a moment to fail and
    // exit.
    for (int i = 0; i < 500 && missing.isRunning(); ++i)
        usleep(10 * 1000);
    EXPECT_FALSE(missing.isRunning());
    // Without a program path start() itself returns false, unlike the path above that merely leads
    // nowhere.
    EXPECT_FALSE(ChildService(QString(), {}).start());
}

} // namespace
