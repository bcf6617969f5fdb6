/*
 * Serves a QMenu to tray hosts as a D-Bus menu. Items get their ids when GetLayout() first meets
 * them, and the other calls find actions by those ids, so a host has to fetch a layout before it
 * can ask about an item or trigger it. Changes seen by the event filter raise the revision and
 * queue one LayoutUpdated, on which hosts can fetch again. Properties are computed from the
 * actions at each request; only the two id maps have to be kept in step with the menu.
 */
#include "platform/StatusNotifierItemMenu.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QDBusMetaType>
#include <QMenu>

namespace platform {

// Travels as (ia{sv}av). A D-Bus type cannot contain itself, so each child is wrapped in a
// variant, and marshalling that variant comes back to this operator for the next level.
QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuLayoutItem &item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is named up front so that an item without children still writes a correctly
    // typed empty array.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayoutItem &child : item.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuLayoutItem &item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    // The target may hold children from an earlier read, and the loop only appends.
    item.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // The variant holds the child still packed, and qdbus_cast unpacks it by calling this
        // operator again.
        item.children << qdbus_cast<DBusMenuLayoutItem>(child.variant());
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuItemProperties &item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuItemProperties &item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

// Travels as (isvu).
QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuEvent &event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuEvent &event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

namespace {

// The protocol reserves this id for the menu itself. Items count up from 1, so none starts out
// with it.
constexpr int kRootId = 0;

// Qt marks the mnemonic with '&', the protocol with '_'.
QString label(const QString &text)
{
    // "&Save_as && quit" becomes "_Save__as & quit": the first '&' marks the S, the underscore is
    // doubled to stay literal, and "&&" shrinks to one '&'. A lone '&' at the very end is copied
    // as it is.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'_')
            out += QStringLiteral("__");
        else if (c == u'&' && i + 1 < text.size())
            out += text.at(++i) == u'&' ? QStringLiteral("&") : QStringLiteral("_") + text.at(i);
        else
            out += c;
    }
    return out;
}

QVariantMap allProperties(const QAction &action)
{
    // A separator has no text or state to send, so it leaves out label and enabled.
    if (action.isSeparator())
        return {{QStringLiteral("type"), QStringLiteral("separator")},
            {QStringLiteral("visible"), action.isVisible()}};
    QVariantMap properties {{QStringLiteral("label"), label(action.text())},
        {QStringLiteral("enabled"), action.isEnabled()},
        {QStringLiteral("visible"), action.isVisible()}};
    if (action.isCheckable()) {
        // Only a checkable action in an exclusive group is a radio item; one without a group, or
        // in a group that allows several checks, gets a checkmark.
        const QActionGroup *group = action.actionGroup();
        const bool radio = group && group->isExclusive();
        properties.insert(QStringLiteral("toggle-type"),
            radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
        properties.insert(QStringLiteral("toggle-state"), action.isChecked() ? 1 : 0);
    }
    return properties;
}

} // namespace

StatusNotifierItemMenu::StatusNotifierItemMenu(QObject *parent) : QObject(parent)
{
    qDBusRegisterMetaType<DBusMenuLayoutItem>();
    qDBusRegisterMetaType<DBusMenuItemProperties>();
    qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<DBusMenuEvents>();
    // The bus finds EventGroup's parameter by the name it is declared with.
    qRegisterMetaType<DBusMenuEvents>("platform::DBusMenuEvents");
}

void StatusNotifierItemMenu::setMenu(QMenu *menu)
{
    if (m_menu)
        m_menu->removeEventFilter(this);
    m_menu = menu;
    // The ids start afresh but m_nextId runs on, so an id a host still keeps from the old menu
    // finds no action instead of a wrong one.
    m_ids.clear();
    m_actions.clear();
    if (m_menu)
        m_menu->installEventFilter(this);
    changed();
}

bool StatusNotifierItemMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menu) {
        switch (event->type()) {
        case QEvent::ActionRemoved:
            // Both maps must forget the action, or a later one allocated at the same address would
            // inherit its id. For an action that never got an id, take() returns 0, which
            // m_actions does not hold, so nothing is removed.
            m_actions.remove(m_ids.take(static_cast<QActionEvent *>(event)->action()));
            changed();
            break;
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
            // ActionChanged also covers text, enabled and check state; all of these are announced
            // as a new layout, not as single properties.
            changed();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void StatusNotifierItemMenu::changed()
{
    // Counted at once, even while an announcement is pending, because AboutToShow() compares
    // revisions directly.
    ++m_revision;
    if (m_announcing)
        return;
    // One announcement for a burst of changes (the places are replaced item by item).
    m_announcing = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a change made by one of its slots queues an
            // announcement of its own. The revision is read now, not when queued: three changes
            // from revision 4 give a single LayoutUpdated with 7.
            m_announcing = false;
            emit LayoutUpdated(m_revision, kRootId);
        },
        Qt::QueuedConnection);
}

int StatusNotifierItemMenu::idOf(QAction *action)
{
    const auto known = m_ids.constFind(action);
    if (known != m_ids.cend())
        return *known;
    // The action keeps this id until it leaves the menu or the menu is replaced, so repeated
    // layouts name it alike.
    const int id = m_nextId++;
    m_ids.insert(action, id);
    m_actions.insert(id, action);
    return id;
}

QVariantMap StatusNotifierItemMenu::propertiesOf(int id, const QStringList &names)
{
    // Stays empty for an id that is unknown or whose action has been deleted. An empty `names`
    // asks for everything.
    QVariantMap properties;
    if (id == kRootId)
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    else if (const QAction *action = m_actions.value(id))
        properties = allProperties(*action);
    if (names.isEmpty())
        return properties;
    QVariantMap asked;
    // Names the item has no value for are left out, such as toggle-state on an item that cannot be
    // checked.
    for (const QString &name : names) {
        if (properties.contains(name))
            asked.insert(name, properties.value(name));
    }
    return asked;
}

uint StatusNotifierItemMenu::GetLayout(
    int parentId, int recursionDepth, const QStringList &propertyNames, DBusMenuLayoutItem &layout)
{
    // The menu is flat: the root holds every item, and items hold none.
    layout = {parentId, propertiesOf(parentId, propertyNames), {}};
    // Depth 0 asks for the root alone. Other depths, including -1 for no limit, give the same
    // answer, as there is just one level below it.
    if (parentId != kRootId || recursionDepth == 0 || !m_menu)
        return m_revision;
    const QList<QAction *> actions = m_menu->actions();
    for (QAction *action : actions) {
        // This is where new items get their ids, so it has to come before propertiesOf(), which
        // looks the action up by id.
        const int id = idOf(action);
        layout.children.append({id, propertiesOf(id, propertyNames), {}});
    }
    return m_revision;
}

DBusMenuItemPropertiesList StatusNotifierItemMenu::GetGroupProperties(
    const QList<int> &ids, const QStringList &propertyNames)
{
    DBusMenuItemPropertiesList list;
    for (const int id : ids) {
        // Unknown ids are left out of the answer instead of getting an empty entry.
        if (id == kRootId || m_actions.value(id))
            list.append({id, propertiesOf(id, propertyNames)});
    }
    return list;
}

QDBusVariant StatusNotifierItemMenu::GetProperty(int id, const QString &name)
{
    return QDBusVariant(propertiesOf(id, {}).value(name));
}

bool StatusNotifierItemMenu::triggered(int id, const QString &eventId)
{
    // The result says whether the id is known, not whether something was triggered: hovering over
    // an item or clicking a disabled one still returns true.
    QAction *action = m_actions.value(id);
    if (!action)
        return id == kRootId;
    // State is checked as it is now, since the host may be showing an older one. With the action
    // as receiver, the queued call is dropped if the action is deleted first.
    if (eventId == u"clicked" && action->isEnabled() && !action->isSeparator())
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    return true;
}

void StatusNotifierItemMenu::Event(int id, const QString &eventId, const QDBusVariant &, uint)
{
    // This call has no way to report an unknown id, so the result is ignored; EventGroup() returns
    // such ids.
    triggered(id, eventId);
}

QList<int> StatusNotifierItemMenu::EventGroup(const DBusMenuEvents &events)
{
    QList<int> unknown;
    for (const DBusMenuEvent &event : events) {
        if (!triggered(event.id, event.eventId))
            unknown << event.id;
    }
    return unknown;
}

bool StatusNotifierItemMenu::AboutToShow(int id)
{
    if (id != kRootId || !m_menu)
        return false;
    const uint before = m_revision;
    // The host draws the menu, so Qt does not emit this itself. Slots that fill the menu now reach
    // changed() through the event filter before the emit returns, and a higher revision tells the
    // host to fetch the layout again.
    emit m_menu->aboutToShow();
    return m_revision != before;
}

QList<int> StatusNotifierItemMenu::AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors)
{
    QList<int> updatesNeeded;
    for (const int id : ids) {
        // Known items pass on to AboutToShow(), which returns false for them, so only the root can
        // end up in updatesNeeded.
        if (id != kRootId && !m_actions.value(id))
            idErrors << id;
        else if (AboutToShow(id))
            updatesNeeded << id;
    }
    return updatesNeeded;
}

} // namespace platform
