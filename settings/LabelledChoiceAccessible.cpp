/*
 * Replaces the accessible interface of chosen combo boxes. A list opts in through a dynamic
 * property, and one factory installed for the whole process answers for lists that carry it and
 * returns null for other objects, which leaves those to Qt's remaining factories. The interface
 * keeps no copy of the entry or of the drop-down's state: it asks the widget on each call, so its
 * name, value and text cannot drift apart.
 */
#include "settings/LabelledChoiceAccessible.h"

#include "settings/AccessibleReading.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace settings {

namespace {

// Name of the dynamic property that opts in a single list. The factory is offered objects from the
// whole process, so it needs a mark on the object itself.
constexpr const char *kMarker = "nimbolux.labelledChoice";

// The list's reading; its text is read-only and holds the chosen entry.
class LabelledChoice final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelledChoice(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox) { }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        // Named by the chosen entry, as Qt's own reading does: its bridge
        // tells a change of the entry as a change of the name.
        case QAccessible::Name:
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // Labelled by its label alone: the group box around it is named once, on entering.
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        // The base class collects the relations first, then the label relations whose object is a
        // group box are taken out. The buddy label stays, since its object is a QLabel.
        auto found = QAccessibleWidget::relations(match);
        found.removeIf([](const auto &relation) {
            return relation.second == QAccessible::Label
                && qobject_cast<QGroupBox *>(relation.first->object());
        });
        return found;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Read from the view at the time of the call, by the same test that doAction uses to
        // choose between opening and closing.
        state.expanded = list()->view()->isVisible();
        return state;
    }
    // The drop-down's entries, as Qt's own reading has them.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        // The view is the sole child, at index 0; indexOfChild must give the same answer the other
        // way round.
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList {showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // The menu action toggles: it closes an open list and opens a closed one. Other names go
        // to the base class, whose actions are listed after it in actionNames.
        if (action != showMenuAction())
            return QAccessibleWidget::doAction(action);
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

    // The text: the chosen entry, read-only.
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: for "Minsk", offsets 1 and 3 take two characters from
        // position 1, "in".
        return list()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(list()->currentText().size()); }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    // Nothing can be selected or edited in this text, so the count and the cursor stay at 0 and
    // the setters below do nothing.
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return {}; }
    // Positions of single characters are not offered: -1 here matches the empty rectangle above.
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

// Qt calls this with the class names of an object from the most derived up, so a marked subclass
// of QComboBox is matched too.
QAccessibleInterface *labelledChoice(const QString &className, QObject *object)
{
    if (className == QLatin1String("QComboBox") && object && object->property(kMarker).toBool())
        return new LabelledChoice(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

void readAsLabelledChoice(QComboBox *list)
{
    // The initialiser of a static local runs once, so marking four lists still installs one
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(labelledChoice);
        return true;
    }();
    Q_UNUSED(installed);
    list->setProperty(kMarker, true);
    dropOtherReading<LabelledChoice>(list);
}

} // namespace settings
