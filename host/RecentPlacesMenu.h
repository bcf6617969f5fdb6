#pragma once

#include "settings/CatalogueLocator.h"
#include "settings/CataloguePlaces.h"

#include <QList>
#include <QObject>

#include <optional>

class QAction;
class QActionGroup;
class QMenu;

namespace settings {
class TSettings;
}

namespace host {

// The recent places in the tray menu, above its separator: one checkable
// item each, named as the search names them, the current city checked.
// The list comes from the settings, its cities from the catalogue; a city
// the catalogue does not hold is not shown, but stays in the list: a damaged
// or foreign catalogue must not cost the user their places. Choosing an item
// asks for its place. The places are looked up as soon as the list is read: a
// panel that reads the menu over D-Bus sizes its first showing from what it
// read before.
class RecentPlacesMenu final : public QObject {
    Q_OBJECT
public:
    RecentPlacesMenu(settings::TSettings &settings, settings::CatalogueLocator catalogue,
        QMenu &menu, QAction *separator);

    // Reads the list again and looks its places up.
    void reload();
    // The stored city was confirmed in the settings dialog: it heads the list.
    void cityConfirmed();
    // Checks the item of the stored city, none when it is not listed.
    void checkCurrent();
    // The place `steps` items after the current one (before it for negative
    // steps), round the list; the first from a city not listed.
    std::optional<settings::Place> stepped(int steps);

signals:
    void chosen(const settings::Place &place);

private:
    void findPlaces();
    void show();
    int currentIndex() const;

    settings::TSettings &m_settings;
    settings::CatalogueLocator m_catalogue;
    QMenu &m_menu;
    QAction *m_separator;
    // Sets the list apart from the items above it while it has places.
    QAction *m_heading = nullptr;
    QActionGroup *m_group;
    // The list as last read: a dialog confirmed since has already replaced the
    // city an old file would start it with.
    QList<int> m_cities;
    bool m_read = false;
    QList<settings::Place> m_places;
    QList<QAction *> m_items;
};

} // namespace host
