/*
 * Exercises switching a desktop autostart entry on and off inside temporary folders, so the user's
 * own configuration is not touched. The tests work on real files and cover the entry's text, the
 * command chosen for a program path, the quoting of that path, and the errors raised when a folder
 * or file cannot be made. PathOverride changes PATH for the whole process, which the choice of
 * command depends on, and puts it back when it goes out of scope.
 */
#include "platform/BuildConfig.h"
#include "platform/Error.h"
#include "platform/XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::XdgAutostart;

TEST(XdgAutostart, SwitchesOnAndOffIdempotently)
{
    QTemporaryDir dir;
    // The autostart folder does not exist yet, so enable() has to create it before it can write
    // the entry.
    XdgAutostart autostart(dir.path() + QStringLiteral("/autostart"), QStringLiteral("/opt/nimbolux/bin/nimbolux"));
    EXPECT_FALSE(autostart.isEnabled());
    autostart.disable(); // never on: nothing happens
    autostart.enable();
    EXPECT_TRUE(autostart.isEnabled());
    QFile entry(autostart.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray content = entry.readAll();
    EXPECT_TRUE(content.startsWith("[Desktop Entry]\n"));
    // The newlines at both ends pin the key to a whole line, so this cannot match inside TryExec=.
    // Exec carries the quoted form, TryExec the bare path.
    EXPECT_TRUE(content.contains("\nExec=\"/opt/nimbolux/bin/nimbolux\"\n"));
    EXPECT_TRUE(content.contains("\nTryExec=/opt/nimbolux/bin/nimbolux\n"));
    EXPECT_TRUE(content.contains("\nIcon=" + platform::BuildConfig::appId().toUtf8() + "\n"));
    EXPECT_TRUE(content.contains("\nX-GNOME-Autostart-enabled=true\n"));
    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The validator is an optional tool; without it the checks above decide alone.
    if (!validator.isEmpty()) {
        QProcess validate;
        // Merging the channels puts the validator's messages into the readAll() below, whichever
        // stream they were written to.
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {autostart.entryPath()});
        ASSERT_TRUE(validate.waitForFinished());
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    }
    autostart.disable();
    autostart.disable();
    EXPECT_FALSE(autostart.isEnabled());
}

// Points PATH at one folder for the life of the object.
class PathOverride {
public:
    // The old value is saved in the initializer list, before the body overwrites it.
    explicit PathOverride(const QString &path) : m_previous(qgetenv("PATH"))
    {
        qputenv("PATH", path.toUtf8());
    }
    ~PathOverride() { qputenv("PATH", m_previous); }

private:
    QByteArray m_previous;
};

TEST(XdgAutostart, StartsTheInstalledProgramByNameOtherwiseTheRunningOneByPath)
{
    const struct {
        const char *name;
        const char *program; // relative to a temporary root
        bool menuEntryBeside; // <prefix>/share/applications/<id>.desktop
        bool onPath;
        // True only when a menu entry lies beside the program and PATH leads to it. The second and
        // third cases each drop one of the two conditions and expect the full path.
        bool byName;
    } cases[] = {
        {"installed, found on PATH", "usr/bin/nimbolux", true, true, true},
        {"installed, PATH finds no nimbolux", "opt/x/bin/nimbolux", true, false, false},
        {"build tree on PATH", "build/host/nimbolux", false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString program = root.filePath(QString::fromLatin1(c.program));
        const QFileInfo info(program);
        QDir().mkpath(info.absolutePath());
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        if (c.menuEntryBeside) {
            // For usr/bin this leads to usr/share/applications, the menu folder of the same
            // prefix.
            const QString applications
                = info.absolutePath() + QStringLiteral("/../share/applications");
            QDir().mkpath(applications);
            QFile entry(applications + QLatin1Char('/') + platform::BuildConfig::appId()
                + QStringLiteral(".desktop"));
            // Opening for writing leaves an empty file, which is enough: the presence of the entry
            // decides, not its content.
            ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        }
        // With onPath false, PATH names the temporary root, which holds folders but no program of
        // its own. The old PATH returns at the end of each round.
        PathOverride path(c.onPath ? info.absolutePath() : root.path());
        EXPECT_EQ(XdgAutostart::command(program),
            c.byName ? QStringLiteral("nimbolux") : info.absoluteFilePath());
    }
}

TEST(XdgAutostart, AnyExistingEntryCountsAsOn)
{
    QTemporaryDir dir;
    XdgAutostart autostart(dir.path(), QStringLiteral("/usr/bin/nimbolux"));
    QFile entry(autostart.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // This entry starts another program and lacks most of the keys that enable() writes, yet it
    // must count as on.
    entry.write("[Desktop Entry]\nExec=/somewhere/else\n");
    entry.close();
    EXPECT_TRUE(autostart.isEnabled());
}

TEST(XdgAutostart, ExecLineQuotesAndEscapesThePath)
{
    // Two layers of escaping are expected. Inside the quotes a backslash goes before a quote,
    // dollar, backtick or backslash; then each backslash is doubled for the file. So /x\y first
    // becomes /x\\y and ends as /x\\\\y. A percent sign is doubled because a single one starts a
    // field code in an Exec line.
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
    // A plain file takes the place of the autostart folder, so that folder cannot be created.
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
