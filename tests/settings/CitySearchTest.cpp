/*
 * Covers city search from text handling up to the saved settings. The first tests check the folded
 * text and the sound key alone. The CitySearch tests then write a catalogue, open the dialog, type
 * queries into its search field and read what it offers. One of them goes on to pick an offer and
 * follows it through the country, region and city lists to the stored ids. Files are put in place
 * or removed before the dialog that has to cope with them is opened.
 */
#include "SettingsDialogFixture.h"

#include "settings/CitySearchField.h"
#include "settings/CitySearchIndex.h"
#include "settings/SearchText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

using settings::SearchText::fold;
using settings::SearchText::soundKey;

TEST(SearchText, FoldsCaseAccentsYoAndPunctuation)
{
    // Punctuation turns into a space and the ends are trimmed, so "  Saint-Étienne " gives "saint
    // etienne". Ё becomes е but Й stays й, so stripping every mark from decomposed text would go
    // too far.
    const std::pair<const char *, const char *> cases[] = {
        {"Орёл", "орел"},
        {"ЁЛКИ", "елки"},
        {"Zürich", "zurich"},
        {"Нью-Йорк", "нью йорк"},
        {"  Saint-Étienne ", "saint etienne"},
        {"Йошкар-Ола", "йошкар ола"},
        {"'s-Hertogenbosch", "s hertogenbosch"},
    };
    for (const auto &[text, folded] : cases)
        EXPECT_EQ(fold(QString::fromUtf8(text)), QString::fromUtf8(folded)) << text;
}

TEST(SearchText, NamesThatSoundAlikeInEitherScriptShareAKey)
{
    // Х has to match both Kh in Khabarovsk and the bare H in Helsinki, and Е has to match Ye, so
    // swapping letter for letter is not enough. The apostrophe in Tsivil'sk must not change the
    // key.
    const std::pair<const char *, const char *> alike[] = {
        {"Обручево", "Obruchevo"},
        {"Хабаровск", "Khabarovsk"},
        {"Екатеринбург", "Yekaterinburg"},
        {"Спрингфилд", "Springfield"},
        {"Цивильск", "Tsivil'sk"},
        {"Шымкент", "Shymkent"},
        {"Хельсинки", "Helsinki"},
    };
    for (const auto &[russian, latin] : alike) {
        EXPECT_EQ(
            soundKey(fold(QString::fromUtf8(russian))), soundKey(fold(QString::fromUtf8(latin))))
            << russian;
    }
    // Without this, a key that was the same for every word would pass.
    EXPECT_NE(soundKey(fold(QStringLiteral("Москва"))), soundKey(fold(QStringLiteral("Минск"))));
}

// Countries, regions and cities for the search, with populations, and the
// names file: the dataset's names and alternate ones.
constexpr const char *kSearchCountries = "id,name,regions_required,code\n"
                                         "1,Россия,1,RU\n"
                                         "2,Германия,0,DE\n"
                                         "3,Андорра,2,AD\n";
constexpr const char *kSearchDistricts = "id,country_id,name,code\n"
                                         "10,1,Москва,RU.48\n"
                                         "11,1,Татарстан,RU.73\n"
                                         "12,1,Орловская область,RU.56\n"
                                         "13,1,Амурская область,RU.05\n"
                                         "20,2,Бавария,DE.02\n"
                                         "21,2,Берлин,DE.16\n";
// Rows the queries lean on: 104 has its name in Latin letters, 300 has no region, 900 names
// country 99, which does not exist, and 203 has the largest population of the names containing
// "бер".
constexpr const char *kSearchCities
    = "id,district_id,country_id,name,latitude,longitude,timezone,population\n"
      "100,10,1,Москва,0,0,Europe/Moscow,12000000\n"
      "101,11,1,Казань,0,0,Europe/Moscow,1200000\n"
      "102,11,1,Набережные Челны,0,0,Europe/Moscow,530000\n"
      "103,12,1,Орёл,0,0,Europe/Moscow,300000\n"
      "104,13,1,Obruchevo,0,0,Asia/Yakutsk,16000\n"
      "105,10,1,Зеленоград,0,0,Europe/Moscow,250000\n"
      "200,20,2,Мюнхен,0,0,Europe/Berlin,1500000\n"
      "201,21,2,Берлин,0,0,Europe/Berlin,3600000\n"
      "202,20,2,Бергхайм,0,0,Europe/Berlin,60000\n"
      "203,20,2,Оберберг,0,0,Europe/Berlin,9000000\n"
      "300,0,3,Андорра-ла-Велья,0,0,Europe/Andorra,22000\n"
      "900,10,99,Нигдегород,0,0,Europe/Moscow,1\n";
// City 101 has two spellings that both match KAZAN, yet it may be offered only once. The row with
// id x belongs to no city and must not raise an error.
constexpr const char *kSearchNames = "id,name\n"
                                     "100,Moscow\n"
                                     "101,Kazan\n"
                                     "101,Kazan'\n"
                                     "200,München\n"
                                     "200,Munich\n"
                                     "x,broken\n"
                                     "300,Andorra la Vella\n";

class CitySearch : public SettingsDialogFixture {
protected:
    void SetUp() override
    {
        SettingsDialogFixture::SetUp();
        writeCatalogue("countries.csv", kSearchCountries);
        writeCatalogue("districts.csv", kSearchDistricts);
        writeCatalogue("cities.csv", kSearchCities);
        writeCatalogue("city-names.csv", kSearchNames);
    }
    static settings::CitySearchField *field(const QWidget &dialog)
    {
        return find<settings::CitySearchField>(dialog, "edtCitySearch");
    }
    // Types the text into the field key by key; returns what it offers then.
    static QStringList type(const QWidget &dialog, const char *text)
    {
        settings::CitySearchField *search = field(dialog);
        // The last query is deleted, then the new one typed key by key,
        // as a keyboard of any layout sends them.
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);
        // The letter travels as the event's text without a real key code, so Cyrillic needs no
        // matching key. sendEvent returns once the event is handled, so the letters arrive
        // strictly one after another.
        for (const QChar c : QString::fromUtf8(text)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(search, &press);
        }
        return search->offered();
    }
};

TEST_F(CitySearch, FindsCitiesByAnyOfTheirNamesPrefixesFirst)
{
    const auto dialog = openDialog();
    // For "бер", Берлин (3600000) and Бергхайм (60000) begin with the query and lead. Оберберг
    // merely contains it, so it comes third despite its 9000000, ahead of Набережные Челны
    // (530000). A single letter offers nothing, and neither does "  -", which has no letters left
    // once folded.
    const struct {
        const char *query;
        std::vector<const char *> offered;
    } cases[] = {
        {"каз", {"Казань, Татарстан, Россия"}},
        {"KAZAN", {"Казань, Татарстан, Россия"}},
        {"munch", {"Мюнхен, Бавария, Германия"}},
        {"moskva", {"Москва, Москва, Россия"}},
        // Latin in the catalogue, typed in Russian.
        {"Обручево", {"Obruchevo, Амурская область, Россия"}},
        // ё and е either way.
        {"орел", {"Орёл, Орловская область, Россия"}},
        {"ОРЁЛ", {"Орёл, Орловская область, Россия"}},
        // Beginnings of a name first, each group by population.
        {"бер",
            {"Берлин, Берлин, Германия", "Бергхайм, Бавария, Германия",
                "Оберберг, Бавария, Германия", "Набережные Челны, Татарстан, Россия"}},
        {"град", {"Зеленоград, Москва, Россия"}},
        // A country without regions.
        {"андорра", {"Андорра-ла-Велья, Андорра"}},
        {"la vella", {"Андорра-ла-Велья, Андорра"}},
        {"", {}},
        {"м", {}},
        {"  -", {}},
        {"Нигдегород", {}}, // its country is not in the catalogue
        {"zzzz", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(type(*dialog, c.query), csvfiles::strings(c.offered)) << c.query;
    // A query without a match is an ordinary result, not an error to show the user.
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(CitySearch, ChoosingACitySetsTheListsAsPickedAndSavesItsIds)
{
    // In the expected texts an asterisk marks the picked entry, and on or off tells whether the
    // list is enabled. Munich shows the narrowing: Берлин lies in region 21, so it is absent from
    // the cities once Бавария is picked. Андорра stores district -1, not the 0 of its city row.
    const struct {
        const char *query;
        const char *country;
        const char *regions;
        const char *cities;
        int ids[3]; // country, district, city
    } cases[] = {
        // Regions required: the region is picked, then the city.
        {"Набережные", "*Россия", "on: Москва, *Татарстан, Орловская область, Амурская область",
            "on: Казань, *Набережные Челны", {1, 11, 102}},
        // Regions optional: picking the region narrows the cities.
        {"Munich", "*Германия", "on: *Бавария, Берлин", "on: *Мюнхен, Бергхайм, Оберберг",
            {2, 20, 200}},
        // No regions at all.
        {"Андорра", "*Андорра", "off: ", "on: *Андорра-ла-Велья", {3, -1, 300}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // The district and city ids of each case differ from 21 and 201, so a choice that was not
        // saved shows up in the reads at the end.
        store(2, 21, 201); // Berlin was stored before
        const auto dialog = openDialog();
        ASSERT_FALSE(type(*dialog, c.query).isEmpty());
        settings::CitySearchField *search = field(*dialog);
        // The popup shows the completer's completion model, so the index set below has to come
        // from that model; its row 0 is the first offer.
        QAbstractItemView *popup = search->completer()->popup();
        ASSERT_TRUE(popup->isVisible());
        // Picked in the list with the keyboard.
        popup->setCurrentIndex(search->completer()->completionModel()->index(0, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_FALSE(popup->isVisible());
        // The focus goes to the city found: a screen reader names it.
        auto *cities = find<QComboBox>(*dialog, "cmbCities");
        // Focus may move only when queued events run, so this processes events for up to a second
        // instead of checking at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == cities; }, 1000));

        const QString country = describe(find<QComboBox>(*dialog, "cmbCountries"));
        EXPECT_TRUE(country.contains(QString::fromUtf8(c.country))) << country.toStdString();
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QString::fromUtf8(c.regions));
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCities")), QString::fromUtf8(c.cities));

        find<QPushButton>(*dialog, "TntButton1")->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(read("country"), c.ids[0]);
        EXPECT_EQ(read("district"), c.ids[1]);
        EXPECT_EQ(read("city"), c.ids[2]);
    }
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(CitySearch, WorksWithoutTheNamesFileAndReportsAMissingCatalogueOnce)
{
    // A zone without a catalogue city: the dialog opens with nothing chosen,
    // so only the search reads the regions.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Etc/UTC");
    // Also runs when an ASSERT returns early, so later tests don't inherit Etc/UTC.
    const auto restoreZone = qScopeGuard([&] { qputenv("TZ", zone); });
    QFile::remove(catalogueFile("city-names.csv"));
    {
        // The inner scope keeps the two dialogs apart: the later queries need one opened after
        // districts.csv is gone.
        const auto dialog = openDialog();
        EXPECT_EQ(type(*dialog, "каза"), csvfiles::strings({"Казань, Татарстан, Россия"}));
        EXPECT_EQ(type(*dialog, "Kazan"), csvfiles::strings({"Казань, Татарстан, Россия"}))
            << "by the sound of its Russian name";
        // Munich does not sound like Мюнхен, so it is lost with the names file, unlike Kazan.
        EXPECT_TRUE(type(*dialog, "Munich").isEmpty());
    }
    QFile::remove(catalogueFile("districts.csv"));
    const auto dialog = openDialog();
    EXPECT_TRUE(type(*dialog, "каза").isEmpty());
    EXPECT_TRUE(type(*dialog, "мюнх").isEmpty());
    // Eight letters typed, one message: the failure is not repeated for each key. The ASSERT also
    // guards first() against an empty list. Since the one message names districts.csv, the absent
    // names file went unreported.
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.first().contains(QStringLiteral("districts.csv")));
}

} // namespace
