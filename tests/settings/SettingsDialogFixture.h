/*
 * Writes three CSV tables below a temporary folder, makes that folder the current one and opens
 * the settings dialog on it. Tests store ids, open the dialog, find its controls by object name,
 * act on them, and compare what the lists show or what reached the registry. The registry, the
 * autostart folder and the message recorder are shared by the dialogs a test opens with
 * openDialog, so a later dialog reads what an earlier one saved, and recorded errors add up until
 * a test clears them.
 */
#pragma once

#include "settings/TFormSettings.h"
#include "settings/TSettings.h"

#include "platform/FileRegistry.h"
#include "platform/XdgAutostart.h"

#include "CsvFiles.h"
#include "RecordingMessageBox.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A settings dialog over a small catalogue in a temporary folder, with its
// own hive and autostart folder; the dialog is shown without a modal loop.
class SettingsDialogFixture : public testing::Test {
protected:
    // A flag of 1 makes a region compulsory, while Андорра's 2 acts like 0. Пустония requires a
    // region but has none in the districts table. The blank line between two records yields no
    // country.
    static constexpr const char *kCountries = "id,name,regions_required,code\n"
                                              "1,Россия,1,RU\n"
                                              "2,Германия,0,DE\n\n"
                                              "3,Андорра,2,AD\n"
                                              "4,Пустония,1,XX\n";
    static constexpr const char *kDistricts = "id,country_id,name,code\n"
                                              "10,1,Москва,RU.48\n"
                                              "11,1,Татарстан,RU.73\n"
                                              "20,2,Бавария,DE.02\n"
                                              "21,2,Берлин,DE.16\n";
    // Андорра-ла-Велья has district 0, which matches no district, so it is reached through its
    // country alone. The quoted name holds a comma and is one entry, although describe() prints it
    // like two.
    static constexpr const char *kCities = "id,district_id,country_id,name\n"
                                           "100,10,1,Москва\n"
                                           "101,11,1,Казань\n"
                                           "102,11,1,Набережные Челны\n"
                                           "200,20,2,Мюнхен\n"
                                           "201,21,2,Берлин\n"
                                           "202,20,2,\"Нюрнберг, Бавария\"\n"
                                           "300,0,3,Андорра-ла-Велья\n";

    // The catalogue's folder is also the current one, as for a program
    // started beside its data: a file missing there is missing everywhere.
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
        writeCatalogue("countries.csv", kCountries);
        writeCatalogue("districts.csv", kDistricts);
        writeCatalogue("cities.csv", kCities);
    }

    // The current folder belongs to the whole process, so without this, later tests would run in a
    // folder that is already deleted.
    void TearDown() override { QDir::setCurrent(m_previousFolder); }

    void writeCatalogue(const char *file, const QByteArray &content)
    {
        csvfiles::write(catalogueFile(file), content);
    }
    QString catalogueFile(const char *file) const
    {
        return dir.filePath(QStringLiteral("data/") + QString::fromLatin1(file));
    }

    // A -1 is skipped, not written, so an id stored earlier stays in place.
    void store(int country, int district, int city)
    {
        const std::pair<const char *, int> values[] = {
            {"country", country}, {"district", district}, {"city", city}};
        for (const auto &[name, value] : values) {
            if (value != -1)
                stored.WriteInteger(QString::fromLatin1(name), value);
        }
    }
    int read(const char *name) const { return stored.ReadInteger(QString::fromLatin1(name)); }

    std::unique_ptr<settings::TFormSettings> openDialog()
    {
        auto dialog = std::make_unique<settings::TFormSettings>(
            registry, autostart, messages, settings::CatalogueLocator({dir.path()}));
        dialog->show();
        return dialog;
    }

    // A missing child is recorded as a failure and null is returned, but the test goes on.
    template <typename Widget>
    static Widget *find(const QWidget &dialog, const char *name)
    {
        auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
        if (!widget)
            ADD_FAILURE() << "no " << name;
        return widget;
    }

    // "on: a, *b" — enabled state, entries, the selected one marked.
    static QString describe(const QComboBox *list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << (i == list->currentIndex() ? QStringLiteral("*") : QString())
                           + list->itemText(i);
        return (list->isEnabled() ? QStringLiteral("on: ") : QStringLiteral("off: "))
               + entries.join(QStringLiteral(", "));
    }

    // The user picks the entry with `text`, as with the mouse or keyboard.
    static void pick(QComboBox *list, const char *text)
    {
        const int index = list->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        // Changing the index in code does not make Qt send activated, which stands for a user's
        // choice, so the signal is emitted by hand.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    QTemporaryDir dir;
    platform::FileRegistry registry{dir.filePath(QStringLiteral("registry.reg"))};
    platform::XdgAutostart autostart{dir.filePath(QStringLiteral("autostart")),
                                     QStringLiteral("/usr/bin/nimbolux")};
    testsupport::RecordingMessageBox messages;
    settings::TSettings stored{registry};

private:
    QString m_previousFolder;
};
