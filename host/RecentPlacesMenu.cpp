/*
 * Rebuilds a run of menu actions from the stored city numbers: reload() reads the numbers,
 * findPlaces() turns them into catalogue places and show() makes one action per place. The current
 * city is not kept here but read from the settings whenever it is needed. m_places and m_items run
 * in parallel, index for index, which checkCurrent() relies on.
 */
#include "host/RecentPlacesMenu.h"

#include "host/HostLogging.h"
#include "platform/Error.h"
#include "settings/RecentPlaces.h"
#include "settings/TSettings.h"

#include <QActionGroup>
#include <QMenu>
#include <QtAlgorithms>

#include <utility>

namespace host {

RecentPlacesMenu::RecentPlacesMenu(settings::TSettings &settings,
    settings::CatalogueLocator catalogue, QMenu &menu, QAction *separator)
    : QObject(&menu),
      m_settings(settings),
      m_catalogue(std::move(catalogue)),
      m_menu(menu),
      m_separator(separator),
      m_group(new QActionGroup(this))
{
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // A click moves the check mark by itself, whether or not the choice gets stored; each opening
    // sets it from the settings again.
    connect(&m_menu, &QMenu::aboutToShow, this, &RecentPlacesMenu::checkCurrent);
}

void RecentPlacesMenu::reload()
{
    m_cities = settings::RecentPlaces::read(m_settings);
    m_read = true;
    findPlaces();
}

void RecentPlacesMenu::findPlaces()
{
    try {
        m_places = settings::CataloguePlaces::find(m_catalogue, m_cities);
    } catch (const platform::Error &error) {
        // The list waits for a catalogue that reads; the dialog reports the fault.
        qCWarning(lcHost).noquote() << "Recent places not shown:" << error.message();
        // Only the places are dropped; m_cities keeps the list, so cityConfirmed() still builds on
        // all of it.
        m_places.clear();
        show();
        return;
    }
    show();
}

void RecentPlacesMenu::cityConfirmed()
{
    const int city = m_settings.ReadInteger(QStringLiteral("city"));
    if (city < 0)
        return;
    // Before the first reading (a first run) there is no list an old file could start.
    const QList<int> before = m_read ? m_cities : settings::RecentPlaces::read(m_settings);
    settings::RecentPlaces::write(m_settings, settings::RecentPlaces::withFirst(before, city));
    reload();
}

void RecentPlacesMenu::show()
{
    // Deleting an action takes it out of the menu and the group. It happens at once, so show()
    // must not be reached from an item's own triggered signal: TApp answers chosen with
    // checkCurrent(), not reload().
    qDeleteAll(m_items);
    m_items.clear();
    delete m_heading;
    m_heading = m_places.isEmpty() ? nullptr : m_menu.insertSeparator(m_separator);
    const QStringList names = settings::CataloguePlaces::names(m_places);
    for (qsizetype i = 0; i < m_places.size(); ++i) {
        auto *item = new QAction(names.at(i), m_group);
        item->setObjectName(QStringLiteral("PlaceItem%1").arg(i));
        item->setCheckable(true);
        const settings::Place place = m_places.at(i);
        connect(item, &QAction::triggered, this, [this, place] { emit chosen(place); });
        // Going in just before the separator, after those already added, keeps the list's order.
        m_menu.insertAction(m_separator, item);
        m_items << item;
    }
    checkCurrent();
}

int RecentPlacesMenu::currentIndex() const
{
    const int city = m_settings.ReadInteger(QStringLiteral("city"));
    for (qsizetype i = 0; i < m_places.size(); ++i) {
        if (m_places.at(i).city.Id == city)
            return static_cast<int>(i);
    }
    return -1;
}

void RecentPlacesMenu::checkCurrent()
{
    const int current = currentIndex();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setChecked(i == current);
}

std::optional<settings::Place> RecentPlacesMenu::stepped(int steps)
{
    if (m_places.isEmpty())
        return std::nullopt;
    const int current = currentIndex();
    if (current < 0)
        return m_places.first();
    const int count = static_cast<int>(m_places.size());
    // The remainder can be negative, so count is added before the second one: with 3 places, one
    // step back from index 0 gives -1, then 2.
    return m_places.at(((current + steps) % count + count) % count);
}

} // namespace host
