/*
 * Builds small folder trees and checks which data folder is chosen for an executable's folder. The
 * installed place is preferred to the build tree's, and the relative folder "data" is the answer
 * when neither has the cities file.
 */
#include "service/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes an empty file along with its missing parent folders; the search needs the file to exist,
// not to have content.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(DataFolder, TheInstalledCatalogueThenTheBuildTreesThenTheWorkingFolder)
{
    // In the case with both, p/bin has p/share/nimbolux/data and p/data to choose from, and the
    // first must win. The case with only countries.csv shows that the folder alone isn't enough.
    const struct {
        const char *name;
        std::initializer_list<const char *> files; // relative to the temporary root
        const char *executableFolder;
        const char *expected; // relative to the root, or as is when it starts with "="
    } cases[] = {
        {"installed", {"usr/share/nimbolux/data/cities.csv"}, "usr/bin", "usr/share/nimbolux/data"},
        {"build tree", {"build/data/cities.csv"}, "build/service", "build/data"},
        {"both: the installed one wins", {"p/share/nimbolux/data/cities.csv", "p/data/cities.csv"},
            "p/bin", "p/share/nimbolux/data"},
        {"a folder without the cities file", {"usr/share/nimbolux/data/countries.csv"}, "usr/bin",
            "=data"},
        {"nothing", {}, "opt/bin", "=data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case keeps one case's files from being found by the next.
        QTemporaryDir root;
        for (const char *file : c.files)
            touch(root.filePath(QString::fromLatin1(file)));
        QDir().mkpath(root.filePath(QString::fromLatin1(c.executableFolder)));
        // "=data" becomes plain "data", relative to the working folder; other values are placed
        // under the temporary root.
        const QString expected = c.expected[0] == '='
            ? QString::fromLatin1(c.expected + 1)
            : QDir::cleanPath(root.filePath(QString::fromLatin1(c.expected)));
        EXPECT_EQ(
            service::defaultDataFolder(root.filePath(QString::fromLatin1(c.executableFolder))),
            expected);
    }
}

} // namespace
