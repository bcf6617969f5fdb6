#pragma once

#include "settings/CatalogueLocator.h"
#include "settings/CitySearchIndex.h"
#include "settings/CitySearchRow.h"
#include "settings/SettingsFormControls.h"
#include "settings/TLbCsv.h"
#include "settings/TSettings.h"

#include "platform/ErrorGuard.h"

#include <QDialog>

#include <optional>

class QComboBox;

namespace platform {
class Autostart;
class MessageBox;
class Registry;
} // namespace platform

namespace settings {

// The modal settings dialog: location from the catalogue, interval, display
// mode and autorun. Creation fills every control from the stored settings and
// pre-selects the stored country, region and city; "Сохранить" writes all of
// them (result Accepted), "Отменить" writes nothing (Rejected). Errors, such as
// a faulty catalogue, go to the standard error box and leave the dialog usable.
class TFormSettings : public QDialog {
    Q_OBJECT

public:
    TFormSettings(platform::Registry &registry, platform::Autostart &autostart,
                  platform::MessageBox &messages, QWidget *parent = nullptr);
    // Reads the catalogue through `locator` instead of the standard places.
    TFormSettings(platform::Registry &registry, platform::Autostart &autostart,
                  platform::MessageBox &messages, const CatalogueLocator &locator,
                  QWidget *parent = nullptr);
    ~TFormSettings() override;

    // The handlers; each reports its own errors in the error box.
    // A country was picked: list its regions, and its cities unless it needs a region.
    void cmbCountriesSelect();
    // A region was picked: list the cities of the country, of that region if any.
    void cmbRegionsSelect();
    // Autorun first (its failure stops the save), then the five settings, then OK.
    void btnSaveClick();
    void btnCancelClick();
    // A city was chosen in the search: the three lists are set as if the
    // user had picked its country, region and city.
    void selectCity(const TCity &city);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    // Tab goes through the controls from the top down, the buttons last; the
    // focus starts at the top.
    void followLayoutWithTab();
    // With no location stored: the most populous city of the user's time zone.
    void pendLocalZoneCity();
    void listRegions();
    void listCities();
    void save();
    // The search over the whole catalogue, read on first use.
    QList<CityMatch> findCities(const QString &query, int limit);
    void readSearchIndex(CitySearchIndex &index);

    platform::Autostart &m_autostart;
    platform::ErrorGuard m_guard;
    TSettings m_settings;
    CatalogueLocator m_locator;
    TLbCsv csvCountries{QStringLiteral("csvCountries")};
    TLbCsv csvRegions{QStringLiteral("csvRegions")};
    TLbCsv csvCities{QStringLiteral("csvCities")};
    TLbCsv csvCityNames{QStringLiteral("csvCityNames")};
    SettingsFormControls m_controls;
    CitySearchRow m_search;
    std::optional<CitySearchIndex> m_searchIndex;
    // Stored ids still to be selected; -1 when none or once found.
    // The display mode and interval as stored and as shown when the dialog
    // opened: a control the user leaves alone writes back what was stored.
    int m_storedWindow = -1;
    int m_shownWindow = 0;
    int m_storedUpdate = -1;
    int m_shownUpdateIndex = 0;
    int PendingCountryId = -1;
    int PendingDistrictId = -1;
    int PendingCityId = -1;
};

} // namespace settings
