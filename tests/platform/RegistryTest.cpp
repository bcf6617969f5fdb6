/*
 * Checks a registry kept in one text file: value kinds, lookup without case, sharing between
 * instances, and survival of killed writers, damage and unusable paths. The fixture gives each
 * test a temporary folder, and the registry's own subfolder does not exist until a test or the
 * registry makes it. Many tests write through one FileRegistry and read through another, so that
 * the file itself carries the result. Damaged content is expected to be moved to a
 * registry.reg.damaged-* file beside the original before new data is written.
 */
#include "platform/FileRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::FileRegistry;
using platform::RegistryValue;

const QString kKey = QStringLiteral("Software\\Quellmar\\Nimbolux");

class FileRegistryTest : public testing::Test {
protected:
    QString path() const { return m_dir.path() + QStringLiteral("/nimbolux/registry.reg"); }
    void writeFile(const QByteArray &content) const
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/nimbolux"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Lists the copies kept of damaged files. The suffix after the dash varies, so tests find them
    // by pattern and check how many there are.
    QStringList asideFiles() const
    {
        return QDir(m_dir.path() + QStringLiteral("/nimbolux"))
            .entryList({QStringLiteral("registry.reg.damaged-*")});
    }

    QTemporaryDir m_dir;
};

TEST_F(FileRegistryTest, RoundTripsEveryValueKindWithNamesWithoutCase)
{
    FileRegistry registry(path());
    // The file does not exist yet, and a missing file reads as an empty registry.
    EXPECT_FALSE(registry.keyExists(kKey));
    ASSERT_TRUE(registry.createKey(kKey));
    ASSERT_TRUE(registry.setValue(kKey, QStringLiteral("City"), RegistryValue::dword(0xFFFFFFFF)));
    ASSERT_TRUE(registry.setValue(kKey, QStringLiteral("label"),
                                  RegistryValue::string(QStringLiteral("«\"quoted\"» \\ \n"))));
    // The length is given because the data starts with a zero byte; built from the literal alone,
    // the array would end there and be empty.
    ASSERT_TRUE(registry.setValue(kKey, QStringLiteral("blob"), RegistryValue::binary(QByteArray("\x00\xff", 2))));

    // A fresh instance has nothing in memory from the writes above, so what it returns was parsed
    // from the file.
    FileRegistry other(path());
    // Key paths ignore case as value names do, and a leading backslash makes no difference.
    EXPECT_TRUE(other.keyExists(QStringLiteral("\\software\\QUELLMAR\\nimbolux")));
    EXPECT_EQ(other.value(kKey, QStringLiteral("city")), RegistryValue::dword(0xFFFFFFFF));
    EXPECT_EQ(other.value(kKey, QStringLiteral("LABEL")),
              RegistryValue::string(QStringLiteral("«\"quoted\"» \\ \n")));
    EXPECT_EQ(other.value(kKey, QStringLiteral("blob")), RegistryValue::binary(QByteArray("\x00\xff", 2)));
    EXPECT_FALSE(other.value(kKey, QStringLiteral("missing")));
}

TEST_F(FileRegistryTest, SeesWritesOfAnotherInstanceAtOnce)
{
    // Both objects exist before the first write, so host cannot pass by reading the file at
    // construction. The later rounds also catch a value it kept from an earlier read.
    FileRegistry host(path());
    FileRegistry dialog(path());
    host.createKey(kKey);
    for (quint32 value : {5u, 6u, 30u}) {
        dialog.setValue(kKey, QStringLiteral("update"), RegistryValue::dword(value));
        EXPECT_EQ(host.value(kKey, QStringLiteral("update")), RegistryValue::dword(value));
    }
}

TEST_F(FileRegistryTest, AWriterKilledAtAnyMomentLeavesOneWholeSetAndNoOtherFile)
{
    const QStringList names = {QStringLiteral("city"), QStringLiteral("district"),
        QStringLiteral("country"), QStringLiteral("window"), QStringLiteral("update")};
    // Builds a set in which all five values carry the same number. A file mixing two rounds, say
    // city 21 with update 20, therefore shows up as unequal values.
    const auto round = [&](quint32 number) {
        platform::RegistryValues values;
        for (const QString &name : names)
            values.append({name, RegistryValue::dword(number)});
        return values;
    };
    // Written before the fork, so the child replaces an existing file from its first round on.
    ASSERT_TRUE(FileRegistry(path()).setValues(kKey, round(0)));

    // The writer says when it is well under way and is killed wherever it then is.
    int underWay[2];
    ASSERT_EQ(pipe(underWay), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child must not leave this block, or it would go on running the test program as a second
    // copy. It ends by SIGKILL or by _exit, which skips destructors and so leaves the shared
    // temporary folder in place for the parent.
    if (writer == 0) {
        FileRegistry registry(path());
        for (quint32 number = 1;; ++number) {
            registry.setValues(kKey, round(number));
            // One byte is sent after round 20 has been stored, and the loop goes on at once, so
            // the kill can land at any point of a later write.
            if (number == 20 && write(underWay[1], "!", 1) != 1)
                _exit(1);
        }
    }
    char signal = 0;
    ASSERT_EQ(read(underWay[0], &signal, 1), 1);
    kill(writer, SIGKILL);
    // Waits until the writer is gone, so that nothing changes the file while it is checked, and
    // leaves no zombie.
    waitpid(writer, nullptr, 0);
    close(underWay[0]);
    close(underWay[1]);

    FileRegistry registry(path());
    const auto first = registry.value(kKey, names[0]);
    ASSERT_TRUE(first);
    // Rounds 1 to 20 were finished before the byte was sent. The exact number depends on timing,
    // but a lower one would mean that a completed write was lost.
    EXPECT_GE(first->number, 20u);
    for (const QString &name : names)
        EXPECT_EQ(registry.value(kKey, name), first) << name.toStdString();
    // Hidden entries are listed too, so a temporary file left by the interrupted write, or a copy
    // set aside as damaged, would fail this.
    EXPECT_EQ(QDir(QFileInfo(path()).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("registry.reg")});
}

TEST_F(FileRegistryTest, RemovesValues)
{
    FileRegistry registry(path());
    // No createKey comes first: setting a value makes its key as well.
    registry.setValue(kKey, QStringLiteral("city"), RegistryValue::dword(1));
    EXPECT_TRUE(registry.removeValue(kKey, QStringLiteral("CITY")));
    // The second removal finds nothing and reports false, so the result tells whether a value was
    // there.
    EXPECT_FALSE(registry.removeValue(kKey, QStringLiteral("city")));
    EXPECT_FALSE(registry.value(kKey, QStringLiteral("city")));
}

TEST_F(FileRegistryTest, DamagedFileIsKeptAsideBeforeAnythingIsWritten)
{
    // In each case no value can be used: the header is missing, or the single value line breaks a
    // rule. The last entry is 2 MiB of x (2 << 20 = 2097152 bytes), a large file without a header.
    const QList<QByteArray> damaged = {
        "garbage",
        "Nimbolux registry 1\n\"city\"=dword:00000001\n",          // value outside a key
        "Nimbolux registry 1\n[K]\n\"city\"=dword:1\n",              // short number
        "Nimbolux registry 1\n[K]\n\"city=dword:00000001\n",         // unclosed name
        "Nimbolux registry 1\n[K]\n\"city\"=\"unterminated\n",
        QByteArray(2 << 20, 'x'),
    };
    for (const QByteArray &content : damaged) {
        // Starts each case in an empty folder; otherwise copies from earlier cases would add to
        // the count expected to be 1.
        QDir(m_dir.path() + QStringLiteral("/nimbolux")).removeRecursively();
        writeFile(content);
        FileRegistry registry(path());
        EXPECT_FALSE(registry.value(QStringLiteral("K"), QStringLiteral("city"))) << content.left(40).constData();
        // The copy is already there after a read, before setValue has had a chance to overwrite
        // anything.
        ASSERT_EQ(asideFiles().size(), 1) << content.left(40).constData();
        EXPECT_TRUE(registry.setValue(kKey, QStringLiteral("city"), RegistryValue::dword(7)));
        QFile aside(m_dir.path() + QStringLiteral("/nimbolux/") + asideFiles().first());
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        // Compared byte for byte: the copy holds the damaged content itself, not a repaired form
        // of it.
        EXPECT_EQ(aside.readAll(), content);
    }
}

TEST_F(FileRegistryTest, ADamagedLineCostsOnlyThatLineAndTheFileIsKeptAsItWas)
{
    // Two bad lines sit among good ones, and the key heading comes twice. Values before, between
    // and after the damage must survive, and both sections count as one key, so city and update
    // are found together.
    const QByteArray content = "Nimbolux registry 1\n"
                               "[Software\\Quellmar\\Nimbolux]\n"
                               "\"city\"=dword:0000751e\n"
                               "\"window\"=dword:1\n" // damaged: a short number
                               "\"label\"=\"\xcc\xee\xf1\"\n" // not UTF-8
                               "\"recent\"=\"27612,1496747\"\n"
                               "[Software\\Quellmar\\Nimbolux]\n" // the same key again
                               "\"update\"=dword:0000000a\n";
    writeFile(content);
    FileRegistry registry(path());
    // This first read does the mending: it sets the original aside and rewrites the file without
    // the bad lines. The reads after it see the mended file.
    const auto city = registry.value(kKey, QStringLiteral("city"));
    const auto recent = registry.value(kKey, QStringLiteral("recent"));
    const auto update = registry.value(kKey, QStringLiteral("update"));
    ASSERT_TRUE(city && recent && update);
    EXPECT_EQ(city->number, 0x751eu);
    EXPECT_EQ(recent->text, QStringLiteral("27612,1496747"));
    EXPECT_EQ(update->number, 10u);
    EXPECT_FALSE(registry.value(kKey, QStringLiteral("window")));
    EXPECT_FALSE(registry.value(kKey, QStringLiteral("label")));

    ASSERT_EQ(asideFiles().size(), 1);
    QFile aside(m_dir.path() + QStringLiteral("/nimbolux/") + asideFiles().first());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), content);
    EXPECT_FALSE(readFile().contains("window")) << "mended once, not at every read";
    EXPECT_TRUE(registry.value(kKey, QStringLiteral("city")));
    // Still one copy after several more reads, since the mended file no longer counts as damaged.
    EXPECT_EQ(asideFiles().size(), 1);
}

TEST_F(FileRegistryTest, AnythingButARegularFileIsUnreadableAndNeverReplaced)
{
    const struct {
        const char *name;
        std::function<bool(const QString &)> make;
        // A pointer to a QFileInfo method, called below to confirm that the object made for the
        // case is still in place.
        bool (QFileInfo::*kind)() const;
    } cases[] = {
        // A folder cannot be read, even by root.
        {"folder", [](const QString &at) { return QDir().mkpath(at); }, &QFileInfo::isDir},
        // Nobody writes into the FIFO: opening it must not wait for a writer.
        {"fifo",
            [](const QString &at) {
                QDir().mkpath(QFileInfo(at).path());
                return mkfifo(QFile::encodeName(at).constData(), 0600) == 0;
            },
            &QFileInfo::exists},
    };
    for (const auto &c : cases) {
        QDir(m_dir.path() + QStringLiteral("/nimbolux")).removeRecursively();
        ASSERT_TRUE(c.make(path())) << c.name;
        FileRegistry registry(path());
        // Both writes must report failure rather than swap a regular file into place, which a
        // plain rename over the FIFO would do.
        EXPECT_FALSE(registry.createKey(kKey)) << c.name;
        EXPECT_FALSE(registry.setValue(kKey, QStringLiteral("city"), RegistryValue::dword(2)))
            << c.name;
        EXPECT_FALSE(registry.value(kKey, QStringLiteral("city"))) << c.name;
        EXPECT_TRUE((QFileInfo(path()).*c.kind)()) << c.name;
        // Needed for the FIFO above all: its own check is just exists, which a regular file put in
        // its place would satisfy too.
        EXPECT_FALSE(QFileInfo(path()).isFile()) << c.name;
        EXPECT_TRUE(asideFiles().isEmpty()) << c.name;
    }
}

TEST_F(FileRegistryTest, UnwritableFolderDropsWrites)
{
    // A file where the settings folder should be: nothing can be created there.
    QFile blocker(m_dir.path() + QStringLiteral("/nimbolux"));
    // Opening for writing creates the file, and with a file of that name in the way the folder
    // cannot be made. Unlike taking away permissions, this also stops root.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FileRegistry registry(path());
    EXPECT_FALSE(registry.createKey(kKey));
    EXPECT_FALSE(registry.setValue(kKey, QStringLiteral("city"), RegistryValue::dword(2)));
    // The refused value is not kept in memory either, so a caller cannot mistake it for a stored
    // one.
    EXPECT_FALSE(registry.value(kKey, QStringLiteral("city")));
}

} // namespace
