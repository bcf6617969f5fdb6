#include "SettingsDialogFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class TFormSettingsAccessTest : public SettingsDialogFixture {};

TEST_F(TFormSettingsAccessTest, EachListIsNamedByItsLabelAndTellsItsChoice)
{
    store(1, 11, 101);
    stored.WriteInteger(QStringLiteral("update"), 30);
    const auto dialog = openDialog();
    const struct {
        const char *list;
        const char *label;
        const char *name;
        const char *value;
    } lists[] = {
        {"cmbUpdate", "TntLabel1", "Обновление", "каждые 30 минут"},
        {"cmbCountries", "TntLabel3", "Страна", "Россия"},
        {"cmbRegions", "TntLabel4", "Область", "Татарстан"},
        {"cmbCities", "TntLabel5", "Город", "Казань"},
    };
    for (const auto &c : lists) {
        auto *list = find<QComboBox>(*dialog, c.list);
        EXPECT_EQ(find<QLabel>(*dialog, c.label)->buddy(), list) << c.list;
        // A screen reader reads a list's labels through its "labelled by"
        // relations: its own label first, then its group box.
        QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(readable);
        QStringList labels;
        for (const auto &[label, relation] : readable->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        EXPECT_EQ(labels.value(0), QString::fromUtf8(c.name)) << c.list;
        // Named by the label, valued by the choice, for all four alike.
        EXPECT_EQ(readable->role(), QAccessible::ComboBox) << c.list;
        EXPECT_EQ(readable->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.list;
        EXPECT_EQ(readable->text(QAccessible::Value), QString::fromUtf8(c.value)) << c.list;
        QAccessibleTextInterface *text = readable->textInterface();
        ASSERT_TRUE(text) << c.list;
        EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8(c.value)) << c.list;
        // Its entries stay reachable, as the drop-down's child.
        ASSERT_EQ(readable->childCount(), 1) << c.list;
        EXPECT_EQ(readable->child(0)->object(), list->view()) << c.list;
        EXPECT_EQ(readable->indexOfChild(readable->child(0)), 0) << c.list;
    }

    // A new choice is read at once.
    auto *cities = find<QComboBox>(*dialog, "cmbCities");
    pick(cities, "Набережные Челны");
    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(cities);
    EXPECT_EQ(readable->text(QAccessible::Value), QStringLiteral("Набережные Челны"));
    EXPECT_EQ(readable->text(QAccessible::Name), QStringLiteral("Город"));
}

TEST_F(TFormSettingsAccessTest, ALongListOpensAsAScrollingListOfAtMostTwentyEntries)
{
    const auto dialog = openDialog();
    auto *countries = find<QComboBox>(*dialog, "cmbCountries");
    for (int i = 0; i < 200; ++i)
        countries->addItem(QStringLiteral("Страна %1").arg(i));
    countries->setEnabled(true);
    countries->showPopup();
    const QAbstractItemView *entries = countries->view();
    ASSERT_TRUE(entries->isVisible());
    EXPECT_LE(entries->window()->height(), 21 * entries->sizeHintForRow(0));
    countries->hidePopup();
}

} // namespace
