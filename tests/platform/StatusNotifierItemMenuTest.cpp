/*
 * Checks the exported menu by calling its methods directly, without a bus. A QMenu is attached
 * with setMenu, read back as a tree of ids and properties, and clicked or opened by id as a host
 * would do. Clicks and change announcements are put off to the event loop, so tests call
 * processEvents between an action and its effect, and once before counting signals.
 */
#include "platform/StatusNotifierItemMenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::DBusMenuLayoutItem;
using platform::StatusNotifierItemMenu;

// Reads the whole tree: id 0 is the root, depth -1 means no limit, and an empty name list asks for
// all properties.
DBusMenuLayoutItem layoutOf(StatusNotifierItemMenu &exported)
{
    DBusMenuLayoutItem root;
    exported.GetLayout(0, -1, {}, root);
    return root;
}

TEST(StatusNotifierItemMenu, CarriesEachItemAsHostsDrawIt)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Plain"));
    // Qt marks a mnemonic with & and the exported label marks it with an underscore. So a literal
    // underscore is doubled, && becomes a single &, and &M becomes _M, giving Snake__case &
    // _Mnemonic.
    menu.addAction(QStringLiteral("Snake_case && &Mnemonic"))->setEnabled(false);
    menu.addSeparator();
    QAction *check = menu.addAction(QStringLiteral("Check"));
    check->setCheckable(true);
    check->setChecked(true);
    // Membership in this group, exclusive by default, is what makes a checkable item a radio
    // button instead of a checkmark.
    auto *group = new QActionGroup(&menu);
    for (const char *name : {"One", "Two"}) {
        QAction *radio = menu.addAction(QString::fromLatin1(name));
        radio->setCheckable(true);
        group->addAction(radio);
    }
    StatusNotifierItemMenu exported;
    exported.setMenu(&menu);

    const DBusMenuLayoutItem root = layoutOf(exported);
    // Two plain items, a separator, a checkbox and two radio items; the separator takes an index
    // too, so Check is at 3.
    ASSERT_EQ(root.children.size(), 6);
    const auto property = [&](int item, const char *name) {
        return root.children.at(item).properties.value(QString::fromLatin1(name));
    };
    EXPECT_EQ(property(0, "label").toString(), QStringLiteral("Plain"));
    EXPECT_TRUE(property(0, "enabled").toBool());
    // An item that cannot be checked lacks the property altogether instead of carrying an empty
    // one.
    EXPECT_FALSE(property(0, "toggle-type").isValid());
    EXPECT_EQ(property(1, "label").toString(), QStringLiteral("Snake__case & _Mnemonic"));
    EXPECT_FALSE(property(1, "enabled").toBool());
    EXPECT_EQ(property(2, "type").toString(), QStringLiteral("separator"));
    EXPECT_EQ(property(3, "toggle-type").toString(), QStringLiteral("checkmark"));
    EXPECT_EQ(property(3, "toggle-state").toInt(), 1);
    EXPECT_EQ(property(4, "toggle-type").toString(), QStringLiteral("radio"));
    EXPECT_EQ(property(4, "toggle-state").toInt(), 0);

    // Ids stay with their items; a host may ask for some properties only.
    const int checkId = root.children.at(3).id;
    // A second read builds the layout again, and the id must be the same, since a host may click
    // by an id from an earlier read.
    EXPECT_EQ(layoutOf(exported).children.at(3).id, checkId);
    const auto asked = exported.GetGroupProperties({checkId, 999}, {QStringLiteral("label")});
    ASSERT_EQ(asked.size(), 1) << "an unknown id is left out";
    // The whole map is compared, so a property that was not asked for would fail this.
    EXPECT_EQ(
        asked.at(0).properties, (QVariantMap {{QStringLiteral("label"), QStringLiteral("Check")}}));
    EXPECT_EQ(exported.GetProperty(checkId, QStringLiteral("label")).variant().toString(),
        QStringLiteral("Check"));
}

TEST(StatusNotifierItemMenu, AHostsClickTriggersTheItemOnceTheCallIsAnswered)
{
    QMenu menu;
    QAction *item = menu.addAction(QStringLiteral("Item"));
    QAction *off = menu.addAction(QStringLiteral("Off"));
    off->setEnabled(false);
    StatusNotifierItemMenu exported;
    exported.setMenu(&menu);
    const DBusMenuLayoutItem root = layoutOf(exported);
    QSignalSpy triggered(item, &QAction::triggered);
    QSignalSpy offTriggered(off, &QAction::triggered);

    // Event types other than a click are accepted and do nothing, which the final count of 1
    // confirms.
    exported.Event(root.children.at(0).id, QStringLiteral("hovered"), {}, 0);
    exported.Event(root.children.at(0).id, QStringLiteral("clicked"), {}, 0);
    EXPECT_EQ(triggered.count(), 0) << "not within the call";
    // Returns the ids it does not know. The disabled item is known, so it is not reported even
    // though its click has no effect.
    const QList<int> unknown
        = exported.EventGroup({{root.children.at(1).id, QStringLiteral("clicked"), {}, 0},
            {4242, QStringLiteral("clicked"), {}, 0}});
    EXPECT_EQ(unknown, QList<int> {4242});
    // Runs the put-off clicks. Until then the caller is not held up by whatever the triggered
    // action does, such as opening a dialog.
    QCoreApplication::processEvents();
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(offTriggered.count(), 0) << "a disabled item takes no click";
}

TEST(StatusNotifierItemMenu, TellsHostsOnceOfABurstOfChangesAndOfChangesMadeAsItOpens)
{
    QMenu menu;
    menu.addAction(QStringLiteral("First"));
    StatusNotifierItemMenu exported;
    exported.setMenu(&menu);
    // Lets an announcement caused by setMenu itself go out before the spy starts, so the count
    // below covers the burst alone.
    QCoreApplication::processEvents();
    QSignalSpy updated(&exported, &StatusNotifierItemMenu::LayoutUpdated);

    for (int i = 0; i < 5; ++i)
        menu.addAction(QStringLiteral("Added"));
    menu.actions().constFirst()->setText(QStringLiteral("Renamed"));
    QCoreApplication::processEvents();
    // Five additions and a rename happen without a return to the event loop, so they merge into
    // one signal.
    ASSERT_EQ(updated.count(), 1);
    DBusMenuLayoutItem root;
    EXPECT_EQ(updated.at(0).at(0).toUInt(), exported.GetLayout(0, -1, {}, root))
        << "announces the revision a read gets";

    EXPECT_FALSE(exported.AboutToShow(0)) << "nothing changed as it opened";
    // From here on each opening adds an item, as menus filled on demand do.
    QObject::connect(
        &menu, &QMenu::aboutToShow, &menu, [&] { menu.addAction(QStringLiteral("Late")); });
    // True tells the host to read the layout again, because the menu changed while it was opening.
    EXPECT_TRUE(exported.AboutToShow(0));
    // One first item, five added and one Late make 7.
    EXPECT_EQ(layoutOf(exported).children.size(), 7);
    QList<int> errors;
    // Opening the root again adds another Late item, so id 0 is reported as needing a new read,
    // while the unknown 777 goes to the error list and does not fail the whole call.
    EXPECT_EQ(exported.AboutToShowGroup({0, 777}, errors), QList<int> {0});
    EXPECT_EQ(errors, QList<int> {777});
}

} // namespace
