/*
 * Checks an integer store kept in a registry file, where -1 is the answer for whatever cannot be
 * read as a number. Values go in either through the store or straight into the registry, and come
 * back through the store. The cases cover a fresh file, values of other types, two instances on
 * one file and a path that cannot be opened.
 */
#include "settings/TSettings.h"

#include "platform/FileRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::RegistryValue;

class TSettingsTest : public testing::Test {
protected:
    // Must stay the first member, since the registry's path is built from it.
    QTemporaryDir dir;
    platform::FileRegistry registry{dir.path() + QStringLiteral("/registry.reg")};
    const QString key = QString::fromLatin1(settings::TSettings::kKey);
};

TEST_F(TSettingsTest, FirstStartCreatesTheKeyAndReadsMinusOne)
{
    // Constructing the store is enough to create the key; nothing has been written yet.
    settings::TSettings store(registry);
    EXPECT_TRUE(registry.keyExists(key));
    for (const char *name : {"city", "district", "country", "window", "update"})
        EXPECT_EQ(store.ReadInteger(QString::fromLatin1(name)), -1) << name;
}

TEST_F(TSettingsTest, OnlyDwordValuesReadAsNumbers)
{
    settings::TSettings store(registry);
    // The text 10 is not parsed as a number, so it reads as -1.
    registry.setValue(key, QStringLiteral("update"), RegistryValue::string(QStringLiteral("10")));
    registry.setValue(key, QStringLiteral("window"), RegistryValue::binary("\x01"));
    // A dword is reinterpreted as a signed 32-bit value: 0xFFFFFFFF gives -1, the same as a
    // missing value, and 0x80000000 gives -2147483648.
    registry.setValue(key, QStringLiteral("city"), RegistryValue::dword(0xFFFFFFFF));
    registry.setValue(key, QStringLiteral("country"), RegistryValue::dword(0x80000000));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("update")), -1);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("window")), -1);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("city")), -1);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("country")), std::numeric_limits<int>::min());
}

TEST_F(TSettingsTest, InstancesShareValuesWithoutCaseOrCache)
{
    settings::TSettings host(registry);
    // A second registry object on the same path has to see the other's writes, so neither may rely
    // on values it read earlier.
    platform::FileRegistry dialogRegistry(dir.path() + QStringLiteral("/registry.reg"));
    settings::TSettings dialog(dialogRegistry);
    dialog.WriteInteger(QStringLiteral("update"), 30);
    EXPECT_EQ(host.ReadInteger(QStringLiteral("UPDATE")), 30);
    dialog.WriteInteger(QStringLiteral("City"), -1);
    EXPECT_EQ(host.ReadInteger(QStringLiteral("city")), -1);
    // Reading -1 could also mean the value is absent; 0 shows that the write arrived and that zero
    // is not taken for missing.
    dialog.WriteInteger(QStringLiteral("city"), 0);
    EXPECT_EQ(host.ReadInteger(QStringLiteral("city")), 0);
}

TEST_F(TSettingsTest, KeyThatCannotBeOpenedReadsMinusOneAndDropsWrites)
{
    // A directory occupies the registry file's path, so it can be neither read nor written as a
    // file.
    QDir().mkpath(dir.path() + QStringLiteral("/blocked/registry.reg"));
    platform::FileRegistry blocked(dir.path() + QStringLiteral("/blocked/registry.reg"));
    settings::TSettings store(blocked);
    // The write must be dropped without raising, and the directory must remain.
    store.WriteInteger(QStringLiteral("city"), 5);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("city")), -1);
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/blocked/registry.reg")).isDir());
}

} // namespace
