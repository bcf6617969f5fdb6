/*
 * Pins down how a relative file name is resolved against an ordered list of root folders, and
 * which folders the standard list holds. Order matters in both tests, since an earlier root wins
 * over a later one.
 */
#include "settings/CatalogueLocator.h"

#include "CsvFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using settings::CatalogueLocator;

TEST(CatalogueLocator, TakesTheFirstFolderThatHoldsTheFile)
{
    QTemporaryDir first, second;
    const QString relative = QStringLiteral("data/cities.csv");
    csvfiles::write(second.filePath(relative), "id\n");
    const CatalogueLocator locator({first.path(), second.path()});
    EXPECT_EQ(locator.locate(relative), QDir::cleanPath(second.filePath(relative)));

    // The same locator now has to answer differently, so it can't keep the result of the first
    // call.
    csvfiles::write(first.filePath(relative), "id\n");
    EXPECT_EQ(locator.locate(relative), QDir::cleanPath(first.filePath(relative)));

    // A folder of that name is no file.
    QDir(first.path()).mkpath(QStringLiteral("data/countries.csv"));
    // With no file in either root, the name comes back as it was given.
    EXPECT_EQ(locator.locate(QStringLiteral("data/countries.csv")),
              QStringLiteral("data/countries.csv"));
}

TEST(CatalogueLocator, SearchesTheCurrentFolderFirstThenBesideTheExecutable)
{
    const QStringList roots = CatalogueLocator::standard().roots();
    // Guards the indexing below; with four or more roots, last() is also none of the three checked
    // by position.
    ASSERT_GE(roots.size(), 4);
    EXPECT_EQ(roots[0], QDir::currentPath());
    EXPECT_EQ(roots[1], QCoreApplication::applicationDirPath());
    EXPECT_EQ(QDir::cleanPath(roots[2]),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
    EXPECT_TRUE(roots.last().endsWith(QStringLiteral("/share/nimbolux")))
        << roots.last().toStdString();
}

} // namespace
