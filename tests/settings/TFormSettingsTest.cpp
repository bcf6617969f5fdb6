/*
 * Drives the settings dialog through its controls and checks its layout, its defaults, the
 * restoring of stored values, the narrowing of the location lists, and saving or cancelling. Tests
 * typically store values through the fixture, open a dialog, act on controls found by name, press
 * TntButton1 to save or TntButton2 to cancel, and read the registry back. Where a test needs its
 * own registry or autostart folder, it builds the dialog directly. Intervals are stored in
 * minutes, the display mode as 0, 1 or 2, and the place as three ids with -1 for none.
 */
#include "SettingsDialogFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TFormSettingsTest : public SettingsDialogFixture {};

// Passes everything on to another hive and counts the writes.
class CountingRegistry final : public platform::Registry {
public:
    // Keeps a reference, not a copy, so the inner registry must outlive this object.
    explicit CountingRegistry(platform::Registry &inner) : m_inner(inner) { }
    bool keyExists(const QString &key) const override { return m_inner.keyExists(key); }
    // Not counted as a write, so creating the key before the values are stored does not change the
    // total.
    bool createKey(const QString &key) override { return m_inner.createKey(key); }
    std::optional<platform::RegistryValue> value(const QString &key,
                                                 const QString &name) const override
    {
        return m_inner.value(key, name);
    }
    bool setValue(const QString &key, const QString &name,
                  const platform::RegistryValue &value) override
    {
        ++writes;
        return m_inner.setValue(key, name, value);
    }
    // A whole set of values counts as one write, which is how a test can tell a single replacement
    // from five separate setValue calls.
    bool setValues(const QString &key, const platform::RegistryValues &values) override
    {
        ++writes;
        return m_inner.setValues(key, values);
    }
    bool removeValue(const QString &key, const QString &name) override
    {
        ++writes;
        return m_inner.removeValue(key, name);
    }

    int writes = 0;

private:
    platform::Registry &m_inner;
};

TEST_F(TFormSettingsTest, LaysOutEveryControlByName)
{
    const auto dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Настройки"));
    // The city search row adds its height above the location group.
    constexpr int kRow = 29;
    // The height comes to 312 + 29 = 341. The location group and both buttons move down by the
    // same 29 pixels, so the group starts at 161 + 29 = 190.
    EXPECT_EQ(dialog->size(), QSize(295, 312 + kRow));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->font().pixelSize(), 11);

    // Positions are relative to the parent named in the second column: cmbUpdate at 100, 50 is
    // measured inside TntGroupBox1, not inside the dialog. An empty text stands for a control that
    // has no caption of its own.
    const struct {
        const char *name;
        const char *parent;
        QRect geometry;
        const char *text;
    } controls[] = {
        {"TntButton1", "FormSettings", {129, 276 + kRow, 77, 28}, "Сохранить"},
        {"TntButton2", "FormSettings", {211, 276 + kRow, 77, 28}, "Отменить"},
        {"TntGroupBox1", "FormSettings", {8, 8, 279, 145}, "Основные настройки"},
        {"TntLabel6", "TntGroupBox1", {15, 26, 59, 13}, "Автозапуск"},
        {"chkAutorun", "TntGroupBox1", {100, 25, 173, 17}, "Запускать вместе с системой"},
        {"TntLabel1", "TntGroupBox1", {15, 53, 62, 13}, "Обновление"},
        {"cmbUpdate", "TntGroupBox1", {100, 50, 164, 21}, ""},
        {"TntLabel2", "TntGroupBox1", {15, 80, 69, 13}, "Отображение"},
        {"rbWindowBig", "TntGroupBox1", {107, 79, 113, 17}, "Большое окно"},
        {"rbWindowSmall", "TntGroupBox1", {107, 97, 113, 17}, "Маленькое окно"},
        {"rbWindowNone", "TntGroupBox1", {107, 115, 113, 17}, "Не отображать"},
        {"lblCitySearch", "FormSettings", {23, 165, 80, 13}, "Найти город"},
        {"edtCitySearch", "FormSettings", {108, 161, 164, 21}, ""},
        {"TntGroupBox2", "FormSettings", {8, 161 + kRow, 279, 103}, "Местоположение"},
        {"TntLabel3", "TntGroupBox2", {15, 22, 36, 13}, "Страна"},
        {"cmbCountries", "TntGroupBox2", {100, 19, 164, 21}, ""},
        {"TntLabel4", "TntGroupBox2", {15, 47, 43, 13}, "Область"},
        {"cmbRegions", "TntGroupBox2", {100, 43, 164, 21}, ""},
        {"TntLabel5", "TntGroupBox2", {15, 71, 30, 13}, "Город"},
        {"cmbCities", "TntGroupBox2", {100, 67, 164, 21}, ""},
    };
    for (const auto &c : controls) {
        const QWidget *widget = find<QWidget>(*dialog, c.name);
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(c.parent)) << c.name;
        // Designed place and height; wider only where the desktop font needs it.
        EXPECT_EQ(widget->pos(), c.geometry.topLeft()) << c.name;
        EXPECT_EQ(widget->height(), c.geometry.height()) << c.name;
        EXPECT_GE(widget->width(), c.geometry.width()) << c.name;
        // QRect::right() is left + width - 1. TntButton2 at 211 with its designed width of 77 ends
        // at 287, within the dialog's 295.
        EXPECT_LE(widget->geometry().right(), widget->parentWidget()->width()) << c.name;
        // These kinds show a caption that a wider desktop font could cut off, so they must be at
        // least as wide as their size hint.
        const bool fitted = qobject_cast<const QLabel *>(widget)
                            || qobject_cast<const QCheckBox *>(widget)
                            || qobject_cast<const QRadioButton *>(widget);
        if (fitted) {
            EXPECT_LE(widget->sizeHint().width(), widget->width()) << c.name;
        }
        // Push buttons, check boxes and radio buttons share QAbstractButton and take the first
        // branch. Combo boxes and the search field match none of the branches, so their text stays
        // empty as in the table.
        QString text;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            text = button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(widget))
            text = label->text();
        else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
            text = box->title();
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
    }
    // These controls use 12 pixels although the dialog's own font has 11.
    for (const char *name : {"rbWindowBig", "cmbCountries", "cmbRegions", "cmbCities"})
        EXPECT_EQ(find<QWidget>(*dialog, name)->font().pixelSize(), 12) << name;

    const QComboBox *intervals = find<QComboBox>(*dialog, "cmbUpdate");
    // With no interval stored, the second entry is marked. The indexes used by later tests follow
    // this order: 4 is two hours, 5 is four hours and 6 is eight hours.
    EXPECT_EQ(describe(intervals),
        QStringLiteral("on: каждую минуту, *каждые 10 минут, "
                       "каждые 30 минут, каждый час, каждые 2 часа, "
                       "каждые 4 часа, каждые 8 часов"));
    EXPECT_FALSE(intervals->isEditable());

    QStringList tabs;
    QWidget *first = find<QWidget>(*dialog, "chkAutorun");
    EXPECT_EQ(dialog->focusWidget(), first);
    // The focus chain is a ring that also holds widgets the Tab key skips, so those are filtered
    // out. With fewer than eleven stops the walk would come round to chkAutorun again, and the
    // repeated names would make the comparison fail.
    for (QWidget *w = first; tabs.size() < 11; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            tabs << w->objectName();
    }
    EXPECT_EQ(tabs.join(QLatin1Char(' ')),
        QStringLiteral("chkAutorun cmbUpdate rbWindowBig rbWindowSmall rbWindowNone "
                       "edtCitySearch cmbCountries cmbRegions cmbCities TntButton1 "
                       "TntButton2"));
}

TEST_F(TFormSettingsTest, WithNothingStoredOpensWithDefaultsAndSavesThem)
{
    const auto dialog = openDialog();
    EXPECT_FALSE(find<QCheckBox>(*dialog, "chkAutorun")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(*dialog, "rbWindowBig")->isChecked());
    // No entry carries the star, so no country is preselected, and without a country the two lists
    // below stay empty and disabled.
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCountries")),
              QStringLiteral("on: Россия, Германия, Андорра, Пустония"));
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QStringLiteral("off: "));
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCities")), QStringLiteral("off: "));

    QTest::mouseClick(find<QPushButton>(*dialog, "TntButton1"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // The interval the program uses when none is stored, not one window a minute.
    EXPECT_EQ(read("update"), 10);
    EXPECT_EQ(read("window"), 0);
    // Saving without a place is allowed. read() gives -1 for an id that was never stored as well
    // as for a stored -1.
    for (const char *name : {"city", "district", "country"})
        EXPECT_EQ(read(name), -1) << name;
    EXPECT_FALSE(autostart.isEnabled());
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(TFormSettingsTest, RestoresEachStoredCombination)
{
    // The first three columns are the stored ids, with -1 for none; the countries column names
    // just the selected entry, not the whole list. In the case 9, 10, 100 the country is unknown,
    // so the region and city are not looked up even though both exist. In 1, 20, 101 the region
    // belongs to Германия, so no region is selected, yet all of Россия's cities are listed and the
    // stored one is found.
    const struct {
        int country, district, city;
        const char *countries, *regions, *cities;
    } cases[] = {
        // All three found.
        {1, 11, 101, "*Россия", "on: Москва, *Татарстан", "on: *Казань, Набережные Челны"},
        // Country and region, no city: the region's cities unless a region is required.
        {2, 20, -1, "*Германия", "on: *Бавария, Берлин", "on: Мюнхен, Нюрнберг, Бавария"},
        {1, 10, -1, "*Россия", "on: *Москва, Татарстан", "off: "},
        // Country and city, no region: all the country's cities.
        {1, -1, 102, "*Россия", "off: ", "on: Москва, Казань, *Набережные Челны"},
        {2, -1, -1, "*Германия", "off: ", "off: "},
        {9, 10, 100, "", "off: ", "off: "},
        // A region not among the country's: none selected, the stored city still found.
        {2, 10, 201, "*Германия", "on: Бавария, Берлин",
         "on: Мюнхен, *Берлин, Нюрнберг, Бавария"},
        {1, 20, 101, "*Россия", "on: Москва, Татарстан", "on: Москва, *Казань, Набережные Челны"},
        // A region flag of 2 acts like 0.
        {3, -1, 300, "*Андорра", "off: ", "on: *Андорра-ла-Велья"},
    };
    for (const auto &c : cases) {
        store(c.country, c.district, c.city);
        const auto dialog = openDialog();
        const QComboBox *countries = find<QComboBox>(*dialog, "cmbCountries");
        // An index below zero means that nothing is selected, which the table writes as an empty
        // text.
        const QString country = countries->currentIndex() < 0
                                    ? QString()
                                    : QLatin1Char('*') + countries->currentText();
        EXPECT_EQ(country, QString::fromUtf8(c.countries))
            << c.country;
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QString::fromUtf8(c.regions))
            << c.country << "/" << c.district << "/" << c.city;
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCities")), QString::fromUtf8(c.cities))
            << c.country << "/" << c.district << "/" << c.city;
        // store() skips -1, so without this reset the ids of one case would leak into the next.
        for (const char *name : {"country", "district", "city"})
            stored.WriteInteger(QString::fromLatin1(name), -1);
    }
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(TFormSettingsTest, OfSeveralCountriesWithTheStoredIdTheLastIsSelected)
{
    // Id 2 occurs three times under different names. The entry at index 3 is expected to be
    // selected, not the first match at index 0.
    writeCatalogue("countries.csv", "id,name,regions_required,code\n"
                                    "2,Германия,0,DE\n"
                                    "1,Россия,1,RU\n"
                                    "2,ФРГ,0,DE\n"
                                    "2,Deutschland,0,DE\n"
                                    "3,Андорра,2,AD\n");
    store(2, 21, 201);
    const auto dialog = openDialog();
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCountries")),
              QStringLiteral("on: Германия, Россия, ФРГ, *Deutschland, Андорра"));
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QStringLiteral("on: Бавария, *Берлин"));
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCities")), QStringLiteral("on: *Берлин"));
}

TEST_F(TFormSettingsTest, RestoresDisplayModeAndInterval)
{
    // A mode other than 1 or 2 shows the big window. An interval missing from the list, such as 45
    // or 0, shows the first entry, every minute, whereas -1 counts as not stored and shows ten
    // minutes.
    const struct {
        int window, update;
        const char *mode, *interval;
    } cases[] = {
        {1, 10, "rbWindowSmall", "каждые 10 минут"},
        {2, 480, "rbWindowNone", "каждые 8 часов"},
        {0, 60, "rbWindowBig", "каждый час"},
        {7, 45, "rbWindowBig", "каждую минуту"},
        {-5, 1, "rbWindowBig", "каждую минуту"},
        {-1, -1, "rbWindowBig", "каждые 10 минут"},
        {1, 0, "rbWindowSmall", "каждую минуту"},
    };
    for (const auto &c : cases) {
        stored.WriteInteger(QStringLiteral("window"), c.window);
        stored.WriteInteger(QStringLiteral("update"), c.update);
        const auto dialog = openDialog();
        EXPECT_TRUE(find<QRadioButton>(*dialog, c.mode)->isChecked()) << c.window;
        EXPECT_EQ(find<QComboBox>(*dialog, "cmbUpdate")->currentText(),
                  QString::fromUtf8(c.interval));
    }
}

// A value from another version is not the user's choice to undo: it stays
// until the user changes that control.
TEST_F(TFormSettingsTest, SavingKeepsAnUnlistedValueTheUserLeftAlone)
{
    // The dialog shows 45 as every minute, but saving must write back 45 and not 1. The -1 values
    // count as not stored, so the defaults 0 and 10 are saved. In the last case the interval is
    // changed to 240 while the untouched mode 7 stays, so the two are tracked separately.
    const struct {
        int window, update;
        bool changeUpdate;
        int savedWindow, savedUpdate;
    } cases[] = {
        {7, 45, false, 7, 45},
        {1, 0, false, 1, 0},
        {-1, -1, false, 0, 10},
        {7, 45, true, 7, 240},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.update);
        store(1, 11, 102);
        stored.WriteInteger(QStringLiteral("window"), c.window);
        stored.WriteInteger(QStringLiteral("update"), c.update);
        const auto dialog = openDialog();
        // Index 5 is every four hours, hence 240. Setting the index is enough to count as a change
        // here, without the activated signal that pick() emits.
        if (c.changeUpdate)
            find<QComboBox>(*dialog, "cmbUpdate")->setCurrentIndex(5);
        find<QPushButton>(*dialog, "TntButton1")->click();
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(read("window"), c.savedWindow);
        EXPECT_EQ(read("update"), c.savedUpdate);
    }
}

TEST_F(TFormSettingsTest, PickingNarrowsTheListsAndSaveStoresTheChoice)
{
    const auto dialog = openDialog();
    QComboBox *countries = find<QComboBox>(*dialog, "cmbCountries");
    QComboBox *regions = find<QComboBox>(*dialog, "cmbRegions");
    QComboBox *cities = find<QComboBox>(*dialog, "cmbCities");

    pick(countries, "Германия");
    EXPECT_EQ(describe(regions), QStringLiteral("on: Бавария, Берлин"));
    // Германия does not require a region, so the cities of the whole country appear at once, in
    // file order. The last entry is a single city whose name contains a comma.
    EXPECT_EQ(describe(cities), QStringLiteral("on: Мюнхен, Берлин, Нюрнберг, Бавария"));
    pick(regions, "Бавария");
    EXPECT_EQ(describe(cities), QStringLiteral("on: Мюнхен, Нюрнберг, Бавария"));
    pick(cities, "Нюрнберг, Бавария");

    // A country that needs a region empties the cities until one is picked.
    pick(countries, "Пустония");
    // Пустония has no districts, so there is no region to pick. The city picked before is gone
    // together with its list.
    EXPECT_EQ(describe(regions), QStringLiteral("off: "));
    EXPECT_EQ(describe(cities), QStringLiteral("off: "));
    pick(countries, "Россия");
    // Россия has cities in the table, but its flag of 1 keeps them back until a region is picked.
    EXPECT_EQ(describe(cities), QStringLiteral("off: "));
    pick(regions, "Татарстан");
    EXPECT_EQ(describe(cities), QStringLiteral("on: Казань, Набережные Челны"));
    pick(cities, "Набережные Челны");

    find<QRadioButton>(*dialog, "rbWindowSmall")->click();
    // Index 4 is every two hours, which is saved as 120.
    find<QComboBox>(*dialog, "cmbUpdate")->setCurrentIndex(4);
    find<QPushButton>(*dialog, "TntButton1")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(read("country"), 1);
    EXPECT_EQ(read("district"), 11);
    EXPECT_EQ(read("city"), 102);
    EXPECT_EQ(read("window"), 1);
    EXPECT_EQ(read("update"), 120);

    // The next dialog shows the same choice.
    const auto again = openDialog();
    EXPECT_EQ(find<QComboBox>(*again, "cmbCities")->currentText(),
              QStringLiteral("Набережные Челны"));
    EXPECT_EQ(find<QComboBox>(*again, "cmbRegions")->currentText(), QStringLiteral("Татарстан"));
    EXPECT_TRUE(find<QRadioButton>(*again, "rbWindowSmall")->isChecked());
}

TEST_F(TFormSettingsTest, SaveWritesEveryValueInOneReplacementOfTheStore)
{
    store(1, 10, 100);
    // Wraps the fixture's own registry, so read() sees what the dialog saves through the counter.
    CountingRegistry counting(registry);
    settings::TFormSettings dialog(counting, autostart, messages,
                                   settings::CatalogueLocator({dir.path()}));
    dialog.show();
    pick(find<QComboBox>(dialog, "cmbCountries"), "Германия");
    pick(find<QComboBox>(dialog, "cmbRegions"), "Берлин");
    pick(find<QComboBox>(dialog, "cmbCities"), "Берлин");
    find<QRadioButton>(dialog, "rbWindowNone")->click();
    find<QComboBox>(dialog, "cmbUpdate")->setCurrentIndex(6);
    // Set back just before the click, so writes made while opening the dialog or picking entries
    // are not counted.
    counting.writes = 0;
    find<QPushButton>(dialog, "TntButton1")->click();
    // The five values checked below arrive in one counted call, which must therefore be setValues,
    // as setValue carries a single value.
    EXPECT_EQ(counting.writes, 1);
    const std::pair<const char *, int> saved[] = {
        {"city", 201}, {"district", 21}, {"country", 2}, {"window", 2}, {"update", 480}};
    for (const auto &[name, value] : saved)
        EXPECT_EQ(read(name), value) << name;
}

TEST_F(TFormSettingsTest, SavingWithoutACityStoresMinusOneForIt)
{
    // The stored city 201 has to be overwritten. If saving merely left out an unchosen city, the
    // old id would remain beside the new country and region.
    store(2, -1, 201);
    const auto dialog = openDialog();
    pick(find<QComboBox>(*dialog, "cmbCountries"), "Россия");
    pick(find<QComboBox>(*dialog, "cmbRegions"), "Москва");
    find<QPushButton>(*dialog, "TntButton1")->click();
    EXPECT_EQ(read("city"), -1);
    EXPECT_EQ(read("district"), 10);
    EXPECT_EQ(read("country"), 1);
}

TEST_F(TFormSettingsTest, CancelWritesNothing)
{
    store(2, 20, 200);
    const auto dialog = openDialog();
    // The country, autorun and the display mode are all changed first, so the checks below show
    // that none of them takes effect before Save.
    pick(find<QComboBox>(*dialog, "cmbCountries"), "Россия");
    find<QCheckBox>(*dialog, "chkAutorun")->setChecked(true);
    find<QRadioButton>(*dialog, "rbWindowNone")->click();
    find<QPushButton>(*dialog, "TntButton2")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(read("country"), 2);
    EXPECT_EQ(read("city"), 200);
    // The mode was never stored, so -1 shows that cancelling did not even write a default.
    EXPECT_EQ(read("window"), -1);
    EXPECT_FALSE(autostart.isEnabled());
}

TEST_F(TFormSettingsTest, SaveSwitchesAutorunOnAndOff)
{
    // The passes depend on each other: the first starts with autorun off and switches it on, and
    // the second must find the box checked in a new dialog before switching it off. Reversed, the
    // first check would fail.
    for (const bool on : {true, false}) {
        const auto dialog = openDialog();
        EXPECT_EQ(find<QCheckBox>(*dialog, "chkAutorun")->isChecked(), !on);
        find<QCheckBox>(*dialog, "chkAutorun")->setChecked(on);
        find<QPushButton>(*dialog, "TntButton1")->click();
        EXPECT_EQ(autostart.isEnabled(), on);
    }
}

TEST_F(TFormSettingsTest, AutorunFailureStopsTheSaveWithNothingWritten)
{
    // A plain file where a folder is needed makes it impossible to create the autostart folder
    // below it, whatever rights the user running the test has.
    csvfiles::write(dir.filePath(QStringLiteral("blocked")), "a file, not a folder");
    platform::XdgAutostart blocked(dir.filePath(QStringLiteral("blocked/autostart")),
                                   QStringLiteral("/usr/bin/nimbolux"));
    settings::TFormSettings dialog(registry, blocked, messages,
                                   settings::CatalogueLocator({dir.path()}));
    dialog.show();
    // Андорра's flag of 2 requires no region, so the city can be picked straight after the
    // country.
    pick(find<QComboBox>(dialog, "cmbCountries"), "Андорра");
    pick(find<QComboBox>(dialog, "cmbCities"), "Андорра-ла-Велья");
    find<QCheckBox>(dialog, "chkAutorun")->setChecked(true);
    find<QPushButton>(dialog, "TntButton1")->click();

    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith(QStringLiteral("Failed to create key")));
    // The dialog stays open with its choices, so the user can correct them and save again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Autorun has to be switched before the settings are written. In the opposite order the values
    // would already be stored when the error is shown.
    for (const char *name : {"city", "district", "country", "window", "update"})
        EXPECT_EQ(read(name), -1) << name;

    // Unchecked, the same dialog saves.
    find<QCheckBox>(dialog, "chkAutorun")->setChecked(false);
    // With the box unchecked, the blocked folder no longer prevents saving. City 300 was picked
    // before the failed attempt, so reading it back shows that the selection survived.
    find<QPushButton>(dialog, "TntButton1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(read("city"), 300);
}

TEST_F(TFormSettingsTest, EnterPressesOnlyTheFocusedButtonAndEscapeDoesNothing)
{
    const auto dialog = openDialog();
    // A push button in a Qt dialog can normally be triggered by Return from another control, and
    // Escape normally rejects the dialog. Here the dialog must stay open after both keys.
    find<QComboBox>(*dialog, "cmbUpdate")->setFocus();
    QTest::keyClick(find<QComboBox>(*dialog, "cmbUpdate"), Qt::Key_Return);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());

    // With the focus on the cancel button itself, Return does press it.
    find<QPushButton>(*dialog, "TntButton2")->setFocus();
    QTest::keyClick(find<QPushButton>(*dialog, "TntButton2"), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Shows that neither Return led to a save, since saving would have stored the default interval
    // of 10.
    EXPECT_EQ(read("update"), -1);
}

TEST_F(TFormSettingsTest, ClosingFromTheTitleBarCancels)
{
    const auto dialog = openDialog();
    // close() sends the dialog a close event, as the window's own close button does.
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(read("update"), -1);
}

} // namespace
