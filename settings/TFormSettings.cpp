/*
 * Runs the settings dialog: fills it from the stored integers and the catalogue, keeps the
 * location lists in step and writes the choices on saving. A country fills the regions, and
 * listRegions goes on to the cities unless the country requires a region. Entries to preselect
 * travel in the Pending ids, where a negative value means none: FormCreate and selectCity set them
 * before listing, and the listing methods clear those they match. The catalogue tables open on
 * first use and serve both the lists and the search index.
 */
#include "settings/TFormSettings.h"

#include "settings/CataloguePlaces.h"
#include "settings/DialogChoice.h"
#include "settings/LocationCatalog.h"
#include "settings/UpdateInterval.h"

#include "platform/Autostart.h"
#include "platform/Error.h"
#include "platform/LocalZone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>

#include <iterator>

namespace settings {

namespace {

// Names of the stored integers. FormCreate reads and save writes through the same constants, so
// the two cannot come to differ.
const QString kCity = QStringLiteral("city");
const QString kDistrict = QStringLiteral("district");
const QString kCountry = QStringLiteral("country");
const QString kWindow = QStringLiteral("window");
const QString kUpdate = QStringLiteral("update");

// Opens a catalogue table on its first use; it then stays open.
void openOnce(TLbCsv &table, const CatalogueLocator &locator, const QString &relativePath)
{
    // An open table can be used again as it is, because the walks begin by going back to the first
    // record.
    if (table.Active())
        return;
    table.SetTableName(locator.locate(relativePath));
    table.Open();
}

// Adds an entry; a new list selects nothing unless asked to.
template <typename Record>
void append(QComboBox *list, const Record &record, bool select)
{
    // QComboBox selects the first item added to an empty list by itself. Restoring the earlier
    // index, -1 in that case, undoes this.
    const int previous = list->currentIndex();
    list->addItem(record.Name, QVariant::fromValue(record));
    list->setCurrentIndex(select ? list->count() - 1 : previous);
}

// Record must be the type that append stored in this list; for another type QVariant would return
// a default record, whose id is -1.
template <typename Record>
std::optional<Record> selected(const QComboBox *list)
{
    if (list->currentIndex() < 0)
        return std::nullopt;
    return list->currentData().value<Record>();
}

// Gives -1 when nothing is selected, and save stores that as it is. On the next start a negative
// id reads as nothing to preselect.
template <typename Record>
int selectedId(const QComboBox *list)
{
    const std::optional<Record> record = selected<Record>(list);
    return record ? record->Id : -1;
}

} // namespace

TFormSettings::TFormSettings(platform::Registry &registry, platform::Autostart &autostart,
                             platform::MessageBox &messages, QWidget *parent)
    : TFormSettings(registry, autostart, messages, CatalogueLocator::standard(), parent)
{
}

TFormSettings::TFormSettings(platform::Registry &registry, platform::Autostart &autostart,
                             platform::MessageBox &messages, const CatalogueLocator &locator,
                             QWidget *parent)
    : QDialog(parent), m_autostart(autostart), m_guard(messages), m_settings(registry),
      m_locator(locator), m_controls(*this),
      m_search(*this, m_controls,
               [this](const QString &query, int limit) { return findCities(query, limit); })
{
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("Настройки"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // The form's own 312 pixels of height plus the row that the city search adds.
    setFixedSize(295, 312 + CitySearchRow::kHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    followLayoutWithTab();

    // The dialog only reads the catalogue; an installed one is not writable.
    for (TLbCsv *table : {&csvCountries, &csvRegions, &csvCities, &csvCityNames})
        table->SetReadOnly(true);

    connect(m_controls.TntButton1, &QPushButton::clicked, this, &TFormSettings::btnSaveClick);
    connect(m_controls.TntButton2, &QPushButton::clicked, this, &TFormSettings::btnCancelClick);
    // Qt sends activated for a pick by the user, not for setCurrentIndex, so filling the lists in
    // code does not start these handlers.
    connect(m_controls.cmbCountries, &QComboBox::activated, this,
            &TFormSettings::cmbCountriesSelect);
    connect(m_controls.cmbRegions, &QComboBox::activated, this, &TFormSettings::cmbRegionsSelect);
    connect(m_search.edtCitySearch, &CitySearchField::cityChosen, this, &TFormSettings::selectCity);

    // Comes last, once the controls are connected and the tables set to read-only, since it
    // already opens tables and fills lists.
    m_guard.run([this] { FormCreate(); });
}

TFormSettings::~TFormSettings() = default;

void TFormSettings::followLayoutWithTab()
{
    const SettingsFormControls &c = m_controls;
    QWidget *const order[] = {c.chkAutorun, c.cmbUpdate, c.rbWindowBig, c.rbWindowSmall,
        c.rbWindowNone, m_search.edtCitySearch, c.cmbCountries, c.cmbRegions, c.cmbCities,
        c.TntButton1, c.TntButton2};
    // Tab order is set pair by pair, each widget after the one before it, so the array must list
    // them in the order wanted. The search field comes from another object and is placed here just
    // before the countries.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    order[0]->setFocus();
}

void TFormSettings::FormCreate()
{
    m_controls.chkAutorun->setChecked(m_autostart.isEnabled());
    // The stored number and the mode shown for it are kept apart: save compares the final choice
    // with the shown one and passes the stored one along, so that DialogChoice::written knows
    // whether the user changed anything.
    m_storedWindow = m_settings.ReadInteger(kWindow);
    m_shownWindow = DialogChoice::displayMode(m_storedWindow);
    // 1 is the small window, 2 is none and anything else the big one; save turns the buttons back
    // into the same numbers.
    QRadioButton *mode = m_shownWindow == 1   ? m_controls.rbWindowSmall
                         : m_shownWindow == 2 ? m_controls.rbWindowNone
                                              : m_controls.rbWindowBig;
    mode->setChecked(true);
    m_storedUpdate = m_settings.ReadInteger(kUpdate);
    m_shownUpdateIndex = DialogChoice::intervalIndex(m_storedUpdate);
    m_controls.cmbUpdate->setCurrentIndex(m_shownUpdateIndex);

    PendingCountryId = m_settings.ReadInteger(kCountry);
    PendingCityId = m_settings.ReadInteger(kCity);
    PendingDistrictId = m_settings.ReadInteger(kDistrict);
    // One stored id is enough to skip this, so the time zone is asked only when no place is stored
    // at all.
    if (PendingCountryId < 0 && PendingDistrictId < 0 && PendingCityId < 0)
        pendLocalZoneCity();

    QComboBox *countries = m_controls.cmbCountries;
    openOnce(csvCountries, m_locator, QStringLiteral("data/countries.csv"));
    // The pending country stays armed through the walk: of several countries
    // with the stored id the last one ends up selected.
    LocationCatalog::walkCountries(csvCountries, [&](const TCountry &country) {
        append(countries, country, PendingCountryId >= 0 && PendingCountryId == country.Id);
    });
    countries->setEnabled(countries->count() > 0);

    // listRegions selects the pending region and, unless the country requires a region, already
    // lists the cities and clears the city it finds. The second call therefore matters when the
    // city is still pending, above all for a country that requires a region: there listRegions
    // leaves the cities empty, and listCities fills them for the region just selected.
    if (PendingCountryId >= 0 && countries->currentIndex() >= 0) {
        PendingCountryId = -1;
        if (PendingDistrictId >= 0)
            listRegions();
        if (PendingCityId >= 0)
            listCities();
    }
}

void TFormSettings::pendLocalZoneCity()
{
    const QString zone = platform::localZoneName();
    if (zone.isEmpty())
        return;
    // Only a help: a catalogue that cannot tell leaves the lists as they were.
    try {
        // Needed here before the lists are filled; listCities later finds the table open. Errors
        // of other types are not caught and pass to the guard around FormCreate.
        openOnce(csvCities, m_locator, QStringLiteral("data/cities.csv"));
    } catch (const platform::Error &) {
        return;
    }
    // Without a match the three ids stay negative and no country is preselected. With one, they go
    // the same way as stored ids.
    if (const auto city = CataloguePlaces::largestInZone(csvCities, zone)) {
        PendingCountryId = city->CountryId;
        PendingDistrictId = city->RegionId;
        PendingCityId = city->Id;
    }
}

void TFormSettings::cmbCountriesSelect()
{
    // Also refreshes the cities, because listRegions either lists or clears them.
    m_guard.run([this] { listRegions(); });
}

void TFormSettings::cmbRegionsSelect()
{
    m_guard.run([this] { listCities(); });
}

void TFormSettings::btnSaveClick()
{
    m_guard.run([this] { save(); });
}

void TFormSettings::btnCancelClick()
{
    // Closes the dialog without writing; changes to the controls are not stored before save runs.
    reject();
}

void TFormSettings::selectCity(const TCity &city)
{
    m_guard.run([&] {
        QComboBox *countries = m_controls.cmbCountries;
        int entry = -1;
        // Stops at the first entry with the city's country. If the list has none, the lists stay
        // as they are.
        for (int i = 0; i < countries->count() && entry < 0; ++i) {
            if (countries->itemData(i).value<TCountry>().Id == city.CountryId)
                entry = i;
        }
        if (entry < 0)
            return;
        // Must come before listRegions, which takes the country from the list's selection.
        countries->setCurrentIndex(entry);
        // The lists select what is pending as they fill, as at creation; what
        // they did not find is not left armed for the user's next pick.
        PendingDistrictId = city.RegionId;
        PendingCityId = city.Id;
        // Runs on leaving the lambda by any path, including an exception from a table that fails
        // to open or read.
        const auto disarm = qScopeGuard([this] { PendingDistrictId = PendingCityId = -1; });
        listRegions();
        // As in FormCreate, the city is still pending here if the country requires a region.
        if (PendingCityId >= 0)
            listCities();
        // The focus goes to the city found, and a screen reader names it; once
        // the suggestions have closed, which gives the focus back to the search.
        if (selectedId<TCity>(m_controls.cmbCities) == city.Id)
            QMetaObject::invokeMethod(
                m_controls.cmbCities, [this] { m_controls.cmbCities->setFocus(); },
                Qt::QueuedConnection);
    });
}

QList<CityMatch> TFormSettings::findCities(const QString &query, int limit)
{
    // The index is created before it is read, so it exists even when reading fails. Later queries
    // then search whatever it holds instead of reading again.
    if (!m_searchIndex) {
        // Read once: a faulty catalogue is reported once, not at every keystroke.
        m_searchIndex.emplace();
        m_guard.run([this] { readSearchIndex(*m_searchIndex); });
    }
    return m_searchIndex->find(query, limit);
}

void TFormSettings::readSearchIndex(CitySearchIndex &index)
{
    // The lists may have opened some of these tables already; openOnce then leaves them alone.
    openOnce(csvCountries, m_locator, QStringLiteral("data/countries.csv"));
    openOnce(csvRegions, m_locator, QStringLiteral("data/districts.csv"));
    openOnce(csvCities, m_locator, QStringLiteral("data/cities.csv"));
    // The names file only widens the search; without it the catalogue's names serve.
    const QString names = QStringLiteral("data/city-names.csv");
    const bool haveNames = QFileInfo::exists(m_locator.locate(names));
    if (haveNames)
        openOnce(csvCityNames, m_locator, names);
    // A null pointer stands for the absent names table.
    index.read(csvCountries, csvRegions, csvCities, haveNames ? &csvCityNames : nullptr);
}

void TFormSettings::listRegions()
{
    // Without a selected country there is nothing to list, and the region and city lists are left
    // untouched.
    const std::optional<TCountry> country = selected<TCountry>(m_controls.cmbCountries);
    if (!country)
        return;
    QComboBox *regions = m_controls.cmbRegions;
    regions->clear();
    openOnce(csvRegions, m_locator, QStringLiteral("data/districts.csv"));
    LocationCatalog::walkRegions(csvRegions, *country, [&](const TRegion &region) {
        // Cleared at the first match, so among regions with the same id the first is selected,
        // unlike the countries, where the last is. Later entries are added with the selection
        // kept.
        const bool pending = PendingDistrictId >= 0 && PendingDistrictId == region.Id;
        append(regions, region, pending);
        if (pending)
            PendingDistrictId = -1;
    });
    regions->setEnabled(regions->count() > 0);

    // Old cities belong to the previous country and must go. They are listed again once a region
    // is picked or, for a pending city, by the caller.
    if (country->RegionRequired) {
        m_controls.cmbCities->clear();
        m_controls.cmbCities->setEnabled(false);
    } else {
        listCities();
    }
}

void TFormSettings::listCities()
{
    const std::optional<TCountry> country = selected<TCountry>(m_controls.cmbCountries);
    if (!country)
        return;
    // No selected region means no filter, so all cities of the country are listed.
    const std::optional<TRegion> region = selected<TRegion>(m_controls.cmbRegions);
    QComboBox *cities = m_controls.cmbCities;
    openOnce(csvCities, m_locator, QStringLiteral("data/cities.csv"));
    // Cleared after the table has opened, so an error in opening keeps the earlier entries.
    cities->clear();
    LocationCatalog::walkCities(csvCities, *country, region, [&](const TCity &city) {
        // As with the regions, the first match takes the selection and clears the pending id.
        const bool pending = PendingCityId >= 0 && PendingCityId == city.Id;
        append(cities, city, pending);
        if (pending)
            PendingCityId = -1;
    });
    cities->setEnabled(cities->count() > 0);
}

void TFormSettings::save()
{
    // Autorun first: when it cannot be switched on, nothing is written.
    if (m_controls.chkAutorun->isChecked())
        m_autostart.enable();
    else
        m_autostart.disable();

    // The same numbers as in FormCreate, with the big window as the fallback.
    const int window = m_controls.rbWindowSmall->isChecked()  ? 1
                       : m_controls.rbWindowNone->isChecked() ? 2
                                                              : 0;
    const int updateIndex = m_controls.cmbUpdate->currentIndex();
    // All at once, so that no crash leaves a new city with an old region.
    m_settings.WriteIntegers({{kCity, selectedId<TCity>(m_controls.cmbCities)},
        {kDistrict, selectedId<TRegion>(m_controls.cmbRegions)},
        {kCountry, selectedId<TCountry>(m_controls.cmbCountries)},
        {kWindow, DialogChoice::written(m_storedWindow, window != m_shownWindow, window)},
        {kUpdate,
            DialogChoice::written(m_storedUpdate, updateIndex != m_shownUpdateIndex,
                UpdateInterval::minutes(updateIndex))}});
    // Reached only if nothing above has thrown; otherwise the dialog stays open with the user's
    // choices.
    accept();
}

void TFormSettings::keyPressEvent(QKeyEvent *event)
{
    // No default or cancel button: Enter presses only the focused button and
    // Escape does nothing.
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // With the focus on a list, a check box or the search field this does nothing, and the
        // return keeps QDialog from handling the key.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        return;
    // QDialog's own handling would reject the dialog here.
    case Qt::Key_Escape:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace settings
