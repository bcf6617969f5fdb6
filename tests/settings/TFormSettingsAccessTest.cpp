#include "SettingsDialogFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TFormSettingsAccessTest : public SettingsDialogFixture {};

// What a screen reader takes as a control's label: its "labelled by" relations.
QStringList labelsOf(QWidget *control)
{
    QStringList labels;
    for (const auto &[label, relation] :
        QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels;
}

TEST_F(TFormSettingsAccessTest, EachListIsLabelledByItsRowAndNamedByItsChoice)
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
        // "Страна, combo box, Россия": the label alone (the group box is
        // named once, on entering it), the role, then the choice as name,
        // value and text, for all four alike.
        QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(readable);
        EXPECT_EQ(labelsOf(list), QStringList {QString::fromUtf8(c.name)}) << c.list;
        EXPECT_EQ(readable->role(), QAccessible::ComboBox) << c.list;
        EXPECT_EQ(readable->text(QAccessible::Name), QString::fromUtf8(c.value)) << c.list;
        EXPECT_EQ(readable->text(QAccessible::Value), QString::fromUtf8(c.value)) << c.list;
        QAccessibleTextInterface *text = readable->textInterface();
        ASSERT_TRUE(text) << c.list;
        EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8(c.value)) << c.list;
        // Its entries stay reachable, as the drop-down's child.
        ASSERT_EQ(readable->childCount(), 1) << c.list;
        EXPECT_EQ(readable->child(0)->object(), list->view()) << c.list;
        EXPECT_EQ(readable->indexOfChild(readable->child(0)), 0) << c.list;
    }
}

// A list's new entry, changed by the keyboard, becomes its name (Qt's bridge
// tells that as a change of name) and is told as a notification (what
// readers speak); a change the program makes is not told.
TEST_F(TFormSettingsAccessTest, AnEntryChangedByTheKeyboardIsToldAndNamesTheList)
{
    store(1, 11, 101);
    const auto dialog = openDialog();
    auto *told = find<QWidget>(*dialog, "announcer");
    const struct {
        const char *list;
        Qt::Key key;
        const char *heard;
    } keys[] = {
        {"cmbCities", Qt::Key_Down, "Набережные Челны"},
        {"cmbCities", Qt::Key_Up, "Казань"},
        {"cmbUpdate", Qt::Key_End, "каждые 8 часов"},
        {"cmbUpdate", Qt::Key_Home, "каждую минуту"},
        {"cmbRegions", Qt::Key_Up, "Москва"},
    };
    for (const auto &k : keys) {
        auto *list = find<QComboBox>(*dialog, k.list);
        QTest::keyClick(list, k.key);
        QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(list);
        EXPECT_EQ(readable->text(QAccessible::Name), QString::fromUtf8(k.heard)) << k.list;
        EXPECT_TRUE(told->isVisible()) << k.list;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(told)->role(), QAccessible::Notification);
        EXPECT_EQ(told->accessibleName(), QString::fromUtf8(k.heard)) << k.list;
    }
    // A key at the list's end changes nothing; the program's change is not told.
    auto *update = find<QComboBox>(*dialog, "cmbUpdate");
    QTest::keyClick(update, Qt::Key_Up);
    update->setCurrentIndex(2);
    EXPECT_EQ(told->accessibleName(), QStringLiteral("Москва"));
}

TEST_F(TFormSettingsAccessTest, EveryRowIsReadWithItsLabel)
{
    const auto dialog = openDialog();
    const struct {
        const char *control;
        QAccessible::Role role;
        const char *name;
        const char *label;
        const char *place;
    } rows[] = {
        {"chkAutorun", QAccessible::CheckBox, "Автозапуск, Запускать вместе с системой", nullptr, nullptr},
        {"rbWindowBig", QAccessible::RadioButton, "Большое окно", "Отображение", "1 из 3"},
        {"rbWindowSmall", QAccessible::RadioButton, "Маленькое окно", "Отображение", "2 из 3"},
        {"rbWindowNone", QAccessible::RadioButton, "Не отображать", "Отображение", "3 из 3"},
        {"edtCitySearch", QAccessible::EditableText, "Найти город", "Найти город", nullptr},
    };
    for (const auto &r : rows) {
        auto *control = find<QWidget>(*dialog, r.control);
        QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(control);
        EXPECT_EQ(readable->role(), r.role) << r.control;
        EXPECT_EQ(readable->text(QAccessible::Name), QString::fromUtf8(r.name)) << r.control;
        EXPECT_EQ(
            labelsOf(control), r.label ? QStringList {QString::fromUtf8(r.label)} : QStringList {})
            << r.control;
        if (r.place) { // its place in the group
            EXPECT_EQ(readable->text(QAccessible::Description), QString::fromUtf8(r.place));
        }
    }
    // The check box and radio buttons keep what Qt's own reading tells.
    auto *small = find<QRadioButton>(*dialog, "rbWindowSmall");
    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(small);
    EXPECT_TRUE(readable->state().checkable);
    EXPECT_FALSE(readable->state().checked);
    readable->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(small->isChecked());
    EXPECT_TRUE(readable->state().checked);
    EXPECT_TRUE(readable->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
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
