/*
 * Sets the TZ variable, opens the dialog on the catalogue under NIMBOLUX_CATALOGUE_ROOT and checks
 * which place and interval are preselected. openInZone sets the zone before it builds the dialog.
 * A stored country or interval takes precedence over what the zone or the default would give.
 */
#include "SettingsDialogFixture.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A first run: nothing stored, the user's time zone in TZ, the shipped catalogue.
class TFormSettingsFirstRunTest : public SettingsDialogFixture {
protected:
    void SetUp() override
    {
        SettingsDialogFixture::SetUp();
        // Kept apart from the value because qgetenv returns an empty array for an unset variable
        // as well as for an empty one, and TearDown must restore the right one of the two.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_zone = qgetenv("TZ");
    }
    void TearDown() override
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        SettingsDialogFixture::TearDown();
    }
    // Differs from openDialog in the zone and in the locator, which gets the shipped root instead
    // of the temporary folder, so expected names and ids come from the real tables.
    std::unique_ptr<settings::TFormSettings> openInZone(const char *zone)
    {
        qputenv("TZ", zone);
        auto dialog = std::make_unique<settings::TFormSettings>(registry, autostart, messages,
            settings::CatalogueLocator({QStringLiteral(NIMBOLUX_CATALOGUE_ROOT)}));
        dialog->show();
        return dialog;
    }
    QString chosen(const settings::TFormSettings &dialog, const char *list)
    {
        return find<QComboBox>(dialog, list)->currentText();
    }

private:
    bool m_hadZone = false;
    QByteArray m_zone;
};

TEST_F(TFormSettingsFirstRunTest, PreselectsTheLargestCityOfTheZoneAndTenMinutes)
{
    const auto dialog = openInZone("Asia/Novosibirsk");
    EXPECT_EQ(chosen(*dialog, "cmbCountries"), QStringLiteral("Россия"));
    EXPECT_EQ(chosen(*dialog, "cmbRegions"), QStringLiteral("Новосибирская область"));
    EXPECT_EQ(chosen(*dialog, "cmbCities"), QStringLiteral("Новосибирск"));
    EXPECT_EQ(chosen(*dialog, "cmbUpdate"), QStringLiteral("каждые 10 минут"));
    EXPECT_TRUE(messages.errors.isEmpty());

    // One click.
    QTest::mouseClick(find<QPushButton>(*dialog, "TntButton1"), Qt::LeftButton);
    EXPECT_EQ(read("city"), 1496747);
    EXPECT_EQ(read("district"), 1957);
    EXPECT_EQ(read("country"), 643);
    EXPECT_EQ(read("update"), 10);
    EXPECT_EQ(read("window"), 0);
}

TEST_F(TFormSettingsFirstRunTest, TheZoneMayComeAsAPath)
{
    // The colon and the folder in front must be dropped to leave Europe/Berlin, the name that
    // leads to Берлин.
    const auto dialog = openInZone(":/usr/share/zoneinfo/Europe/Berlin");
    EXPECT_EQ(chosen(*dialog, "cmbCities"), QStringLiteral("Берлин"));
}

TEST_F(TFormSettingsFirstRunTest, AZoneWithoutACatalogueCityStartsWithNothingChosen)
{
    // A zone without a city, a rule text in place of a name and an unknown name all leave the
    // country unselected, while the interval still falls back to ten minutes.
    for (const char *zone : {"Etc/UTC", "UTC-7", "Nowhere/Land"}) {
        const auto dialog = openInZone(zone);
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QStringLiteral("off: "))
            << zone;
        EXPECT_EQ(find<QComboBox>(*dialog, "cmbCountries")->currentIndex(), -1) << zone;
        EXPECT_EQ(chosen(*dialog, "cmbUpdate"), QStringLiteral("каждые 10 минут"));
    }
}

TEST_F(TFormSettingsFirstRunTest, AStoredPlaceOrIntervalWinsOverTheZone)
{
    // The country alone is enough to put the zone aside: the city stays empty although this zone
    // would otherwise give Новосибирск.
    stored.WriteInteger(QStringLiteral("country"), 276); // Германия, no region or city
    stored.WriteInteger(QStringLiteral("update"), 1);
    const auto dialog = openInZone("Asia/Novosibirsk");
    EXPECT_EQ(chosen(*dialog, "cmbCountries"), QStringLiteral("Германия"));
    EXPECT_EQ(chosen(*dialog, "cmbCities"), QString());
    EXPECT_EQ(chosen(*dialog, "cmbUpdate"), QStringLiteral("каждую минуту"));
}

} // namespace
