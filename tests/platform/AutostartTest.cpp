#include "platform/Error.h"
#include "platform/XdgAutostart.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::XdgAutostart;

TEST(XdgAutostart, SwitchesOnAndOffIdempotently)
{
    QTemporaryDir dir;
    XdgAutostart autostart(dir.path() + QStringLiteral("/autostart"), QStringLiteral("/opt/nimbolux/bin/nimbolux"));
    EXPECT_FALSE(autostart.isEnabled());
    autostart.disable(); // never on: nothing happens
    autostart.enable();
    EXPECT_TRUE(autostart.isEnabled());
    QFile entry(autostart.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray content = entry.readAll();
    EXPECT_TRUE(content.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(content.contains("\nExec=\"/opt/nimbolux/bin/nimbolux\"\n"));
    autostart.disable();
    autostart.disable();
    EXPECT_FALSE(autostart.isEnabled());
}

TEST(XdgAutostart, AnyExistingEntryCountsAsOn)
{
    QTemporaryDir dir;
    XdgAutostart autostart(dir.path(), QStringLiteral("/usr/bin/nimbolux"));
    QFile entry(autostart.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nExec=/somewhere/else\n");
    entry.close();
    EXPECT_TRUE(autostart.isEnabled());
}

TEST(XdgAutostart, ExecLineQuotesAndEscapesThePath)
{
    const struct {
        const char *path;
        const char *exec;
    } cases[] = {
        {"/usr/bin/nimbolux", R"("/usr/bin/nimbolux")"},
        {"/home/a b/nimbolux", R"("/home/a b/nimbolux")"},
        {R"(/x/"q"/n)", R"("/x/\\"q\\"/n")"},
        {"/x/$HOME/`id`", R"("/x/\\$HOME/\\`id\\`")"},
        {R"(/x\y)", R"("/x\\\\y")"},
        {"/x/100%", R"("/x/100%%")"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XdgAutostart::execLine(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
}

TEST(XdgAutostart, ReportsWhatCouldNotBeCreatedOrWritten)
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    XdgAutostart blocked(blocker.fileName(), QStringLiteral("/usr/bin/nimbolux"));
    try {
        blocked.enable();
        FAIL() << "no error";
    } catch (const platform::Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Failed to create key %1").arg(blocker.fileName()));
    }

    XdgAutostart occupied(dir.path() + QStringLiteral("/other"), QStringLiteral("/usr/bin/nimbolux"));
    QDir().mkpath(occupied.entryPath()); // a folder in the entry's place
    try {
        occupied.enable();
        FAIL() << "no error";
    } catch (const platform::Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Failed to set data for '%1'").arg(occupied.entryPath()));
    }
    EXPECT_FALSE(blocked.isEnabled());
}

} // namespace
