#include "SettingsDialogFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class TFormSettingsAccessTest : public SettingsDialogFixture {};

TEST_F(TFormSettingsAccessTest, EachListIsNamedByItsLabel)
{
    const auto dialog = openDialog();
    const struct {
        const char *list;
        const char *label;
        const char *name;
    } lists[] = {
        {"cmbUpdate", "TntLabel1", "Обновление"},
        {"cmbCountries", "TntLabel3", "Страна"},
        {"cmbRegions", "TntLabel4", "Область"},
        {"cmbCities", "TntLabel5", "Город"},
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
    }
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
