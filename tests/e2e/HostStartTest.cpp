/*
 * Starts the built program as a real process and judges it by its log, its exit and the pings it
 * sends. Each test fills a Sandbox first, then constructs and starts a HostProcess and waits for
 * log lines before checking anything. Because the sandbox is declared before its processes, they
 * are destroyed first, while their folders and server still exist.
 */
#include "HostProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace e2e {
namespace {

QString clientIdOf(const QString &query)
{
    return QUrlQuery(query).queryItemValue(QStringLiteral("cid"));
}

TEST(HostStart, ASecondStartShowsTheMessageAndEndsWhileTheFirstRunsOn)
{
    Sandbox sandbox;
    // With a city stored, start-up completes instead of stopping at the question for a location.
    sandbox.store("city", 27612);
    HostProcess first(sandbox);
    first.start();
    // The first run must be up before the second starts, or it would be open which of them finds
    // the other.
    ASSERT_TRUE(first.waitForStartUp()) << first.log().toStdString();

    // Sharing the sandbox gives both the same runtime folder, so the second can notice the first.
    HostProcess second(sandbox);
    second.start();
    ASSERT_TRUE(second.waitForExit()) << second.log().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.log().contains(QStringLiteral("Приложение Nimbolux уже запущено")));
    EXPECT_FALSE(second.log().contains(QStringLiteral("Start-up complete")));

    EXPECT_TRUE(first.isRunning());
    EXPECT_EQ(sandbox.pings().size(), 1) << "the second start sends nothing";
}

TEST(HostStart, EachStartReportsOnceUnderItsOwnClientId)
{
    Sandbox sandbox;
    sandbox.store("city", 27612);
    QStringList clientIds;
    for (int run = 0; run < 2; ++run) {
        HostProcess host(sandbox);
        host.start();
        ASSERT_TRUE(host.waitForStartUp()) << host.log().toStdString();
        // The sandbox keeps the pings of earlier runs, so the count is 1 after the first run and 2
        // after the second, and the newest stands last.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sandbox.pings().size() == run + 1; }, 10000));
        const QString query = sandbox.pings().last();
        // Anchored at both ends, so an extra, missing or reordered field fails as well; the client
        // id must have exactly seven digits.
        EXPECT_TRUE(QRegularExpression(
            QStringLiteral(
                "^v=1&tid=UA-\\d{8}-\\d&cid=\\d{7}&t=appview&an=nimbolux&av=1\\.7&cd=Start$"))
                        .match(query)
                        .hasMatch())
            << query.toStdString();
        clientIds << clientIdOf(query);
    } // each run ends here, freeing the single-instance marker
    EXPECT_NE(clientIds.first(), clientIds.last());
}

TEST(HostStart, AnUnreachableAnalyticsHostLeavesStartUpComplete)
{
    Sandbox sandbox;
    sandbox.store("city", 27612);
    // Has to be set before the HostProcess is constructed, which takes its copy of the
    // environment.
    sandbox.analyticsHost = QStringLiteral("127.0.0.1:1"); // nothing listens there
    HostProcess host(sandbox);
    host.start();
    ASSERT_TRUE(host.waitForStartUp()) << host.log().toStdString();
    EXPECT_TRUE(host.log().contains(QStringLiteral("view loaded: true")));
    // Waited for, unlike the line above, because the failure may be logged only after start-up has
    // completed.
    EXPECT_TRUE(host.waitForLog(QStringLiteral("Usage ping failed")));
    EXPECT_TRUE(host.isRunning());
}

TEST(HostStart, ADamagedOrUnreadableSettingsFileNeverCrashesStartUp)
{
    const struct {
        const char *name;
        std::function<void(const QString &path)> damage;
        // What stands in the settings folder afterwards.
        QString kept;
    } cases[] = {
        {"garbage",
            [](const QString &path) {
                // A fresh sandbox has no settings folder yet, and opening a file does not create
                // one.
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                // The literal is split after \x7f because E is a hex digit and would be read as
                // part of the escape.
                const char garbage[] = "\x7f"
                                       "ELF\0\0garbage [[[ \"city\"=dword:zz\n";
                // The length is given because the text contains zero bytes: taken as a C string it
                // would end after the first four bytes. The 1 taken off is the closing zero.
                file.write(garbage, sizeof garbage - 1);
            },
            QStringLiteral("registry.reg.damaged-*")},
        {"a folder in its place", [](const QString &path) { QDir().mkpath(path); },
            QStringLiteral("registry.reg")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        // An ASSERT that fails inside the damage function leaves only that function, not the test.
        c.damage(sandbox.registryPath());
        HostProcess host(sandbox);
        host.start();
        // With no city readable the program asks for one and waits in the dialog.
        ASSERT_TRUE(host.waitForLog(QStringLiteral("Выберите ваше местоположение")))
            << host.log().toStdString();
        ASSERT_TRUE(host.waitForLog(QStringLiteral("Settings dialog open")));
        EXPECT_TRUE(host.isRunning()) << host.log().toStdString();
        const QDir folder = QFileInfo(sandbox.registryPath()).dir();
        // The garbage file must have been set aside under a new name, while the folder must still
        // stand under its own; AllEntries lets the pattern match files and folders alike.
        EXPECT_EQ(folder.entryList({c.kept}, QDir::AllEntries).size(), 1);
    }
}

} // namespace
} // namespace e2e
