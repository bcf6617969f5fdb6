// The settings dialog over the shipped catalogue (about 24,000 cities): its
// creation with a stored location, picking the largest country and its
// largest region, and the city search. Run with QT_QPA_PLATFORM=offscreen.

#include "settings/CitySearchField.h"
#include "settings/CitySearchIndex.h"
#include "settings/LocationCatalog.h"
#include "settings/TFormSettings.h"
#include "settings/TLbCsv.h"
#include "settings/TSettings.h"

#include "platform/FileRegistry.h"
#include "platform/MessageBox.h"
#include "platform/XdgAutostart.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kUnitedStates = 840;
constexpr int kNewYorkState = 2485;
constexpr int kCalifornia = 2455;
constexpr int kNewYorkCity = 5128581;

class FailingMessageBox : public platform::MessageBox {
public:
    void information(const QString &) override {}
    void error(const QString &text) override { qFatal("%s", qPrintable(text)); }
};

struct Environment {
    QTemporaryDir dir;
    platform::FileRegistry registry{dir.filePath(QStringLiteral("registry.reg"))};
    platform::XdgAutostart autostart{dir.filePath(QStringLiteral("autostart")),
                                     QStringLiteral("/usr/bin/nimbolux")};
    FailingMessageBox messages;
    settings::CatalogueLocator locator{{QStringLiteral(NIMBOLUX_CATALOGUE_ROOT)}};

    void store(int country, int district, int city)
    {
        settings::TSettings stored(registry);
        stored.WriteInteger(QStringLiteral("country"), country);
        stored.WriteInteger(QStringLiteral("district"), district);
        stored.WriteInteger(QStringLiteral("city"), city);
    }
};

int cityCount(const settings::TFormSettings &dialog)
{
    return dialog.findChild<QComboBox *>(QStringLiteral("cmbCities"))->count();
}

// Stored New York: creation lists the countries, the states and the state's cities.
void DialogCreation(benchmark::State &state)
{
    Environment environment;
    environment.store(kUnitedStates, kNewYorkState, kNewYorkCity);
    for (auto _ : state) {
        settings::TFormSettings dialog(environment.registry, environment.autostart,
                                       environment.messages, environment.locator);
        benchmark::DoNotOptimize(cityCount(dialog));
    }
}
BENCHMARK(DialogCreation)->Unit(benchmark::kMillisecond);

// Stored city without a region: creation lists all 3,144 cities of the country.
void DialogCreationAllCitiesOfTheCountry(benchmark::State &state)
{
    Environment environment;
    environment.store(kUnitedStates, -1, kNewYorkCity);
    for (auto _ : state) {
        settings::TFormSettings dialog(environment.registry, environment.autostart,
                                       environment.messages, environment.locator);
        state.counters["cities"] = cityCount(dialog);
    }
}
BENCHMARK(DialogCreationAllCitiesOfTheCountry)->Unit(benchmark::kMillisecond);

// A first run, nothing stored: with the user's zone known (Asia/Novosibirsk)
// the dialog reads the cities file and selects the zone's largest city; with
// none known (TZ=":") it reads no cities, as it did before it looked.
void FirstRunDialogCreation(benchmark::State &state)
{
    Environment environment;
    const bool zoneKnown = state.range(0) != 0;
    qputenv("TZ", zoneKnown ? "Asia/Novosibirsk" : ":");
    for (auto _ : state) {
        settings::TFormSettings dialog(
            environment.registry, environment.autostart, environment.messages, environment.locator);
        state.counters["cities"] = cityCount(dialog);
    }
    qunsetenv("TZ");
    state.SetLabel(zoneKnown ? "zone known" : "no zone");
}
BENCHMARK(FirstRunDialogCreation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// On an open dialog: pick the largest country, then its largest region.
void CountrySwitch(benchmark::State &state)
{
    Environment environment;
    settings::TFormSettings dialog(environment.registry, environment.autostart,
                                   environment.messages, environment.locator);
    auto *countries = dialog.findChild<QComboBox *>(QStringLiteral("cmbCountries"));
    auto *regions = dialog.findChild<QComboBox *>(QStringLiteral("cmbRegions"));
    int unitedStates = -1;
    for (int i = 0; i < countries->count(); ++i) {
        if (countries->itemData(i).value<settings::TCountry>().Id == kUnitedStates)
            unitedStates = i;
    }
    for (auto _ : state) {
        countries->setCurrentIndex(unitedStates);
        dialog.cmbCountriesSelect();
        for (int i = 0; i < regions->count(); ++i) {
            if (regions->itemData(i).value<settings::TRegion>().Id == kCalifornia)
                regions->setCurrentIndex(i);
        }
        dialog.cmbRegionsSelect();
        state.counters["cities"] = cityCount(dialog);
    }
}
BENCHMARK(CountrySwitch)->Unit(benchmark::kMillisecond);

// The table alone: open the cities file and walk it for one country.
void CitiesWalk(benchmark::State &state)
{
    const settings::TCountry country{kUnitedStates, {}, false};
    for (auto _ : state) {
        settings::TLbCsv cities;
        cities.SetReadOnly(true);
        cities.SetTableName(QStringLiteral(NIMBOLUX_CATALOGUE_ROOT "/data/cities.csv"));
        cities.Open();
        int count = 0;
        settings::LocationCatalog::walkCities(cities, country, std::nullopt,
                                              [&](const settings::TCity &) { ++count; });
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(CitiesWalk)->Unit(benchmark::kMillisecond);

void openShipped(settings::TLbCsv &table, const char *file)
{
    table.SetReadOnly(true);
    table.SetTableName(QStringLiteral(NIMBOLUX_CATALOGUE_ROOT "/data/") + QLatin1String(file));
    table.Open();
}

// Reading the whole catalogue and the search names into the search index:
// done once per dialog, at the first edit of the search field.
void CitySearchRead(benchmark::State &state)
{
    for (auto _ : state) {
        settings::TLbCsv countries, regions, cities, names;
        openShipped(countries, "countries.csv");
        openShipped(regions, "districts.csv");
        openShipped(cities, "cities.csv");
        openShipped(names, "city-names.csv");
        settings::CitySearchIndex index;
        index.read(countries, regions, cities, &names);
        state.counters["cities"] = index.cityCount();
    }
}
BENCHMARK(CitySearchRead)->Unit(benchmark::kMillisecond);

// One keystroke in the search field of an open dialog whose index is read:
// the search, the list's model and the popup. Short queries match the most.
void CitySearchKeystroke(benchmark::State &state)
{
    static const char *const kQueries[] = {"мо", "ан", "Обручево", "spring", "нью-й", "ёл", "zzzz"};
    const QString query = QString::fromUtf8(kQueries[state.range(0)]);
    Environment environment;
    settings::TFormSettings dialog(environment.registry, environment.autostart,
                                   environment.messages, environment.locator);
    dialog.show();
    auto *field = dialog.findChild<settings::CitySearchField *>(QStringLiteral("edtCitySearch"));
    emit field->textEdited(QStringLiteral("чтение")); // reads the index
    for (auto _ : state) {
        field->setText(query);
        emit field->textEdited(query);
        state.counters["offered"] = field->offered().size();
    }
    state.SetLabel(query.toStdString());
}
BENCHMARK(CitySearchKeystroke)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace
