/*
 * Lets screen readers hear a row's label along with the check box or radio button in it.
 * readAsLabelledButton stores the label in a property of the button and installs the factory once;
 * when Qt asks labelledButton for an interface, that property and the class name decide whether a
 * LabelledButton is made. Check boxes carry the label in their name, radio buttons as a Label
 * relation. The property holds a plain pointer, so the label must live as long as the button is
 * read.
 */
#include "settings/LabelledButtonAccessible.h"

#include "settings/AccessibleReading.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>

namespace settings {
namespace {

constexpr const char *kRowLabel = "nimbolux.rowLabel";

// Null for an object without the property, by which the factory and placeInGroup tell which
// buttons belong to a row.
QLabel *rowLabelOf(const QObject *button)
{
    return qobject_cast<QLabel *>(button->property(kRowLabel).value<QObject *>());
}

// A check box or radio button as Qt reads it, labelled by its row.
class LabelledButton final : public QAccessibleWidget {
public:
    LabelledButton(QAbstractButton *button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && role() == QAccessible::RadioButton)
            return placeInGroup();
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QString own = QString(button()->text()).remove(QLatin1Char('&'));
        return inName() ? rowLabelOf(button())->text() + QStringLiteral(", ") + own : own;
    }
    QAccessible::State state() const override
    {
        // The base class knows nothing of checking, so both flags are added here.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        // Label is masked out of the base query so that the row's label is the only one reported,
        // and none for a check box, whose name already holds it.
        auto found = QAccessibleWidget::relations(match & ~QAccessible::Label);
        if (!inName() && match.testFlag(QAccessible::Label))
            found.prepend(
                {QAccessible::queryAccessibleInterface(rowLabelOf(button())), QAccessible::Label});
        return found;
    }
    QStringList actionNames() const override
    {
        return QStringList {toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // click() acts as a user's click does, with its signals and the exclusive choice among
        // radio buttons.
        if (action == toggleAction() || action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    // Orca reads a labelled check box by its label alone: a check box says
    // its row's label in its name instead.
    bool inName() const { return role() == QAccessible::CheckBox; }
    // "2 из 3": Qt tells readers no group membership, from which they count it.
    QString placeInGroup() const
    {
        // Siblings that share the row's label form the group, counted in the order the parent
        // holds them. The button must have a parent widget.
        QList<QAbstractButton *> group
            = button()->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
        group.removeIf([this](const QAbstractButton *other) {
            return rowLabelOf(other) != rowLabelOf(button());
        });
        return QStringLiteral("%1 из %2").arg(group.indexOf(button()) + 1).arg(group.size());
    }
};

QAccessibleInterface *labelledButton(const QString &className, QObject *object)
{
    // Null leaves the object to other factories or to Qt's own interface.
    if (!object || !rowLabelOf(object))
        return nullptr;
    if (className == QLatin1String("QCheckBox"))
        return new LabelledButton(static_cast<QAbstractButton *>(object), QAccessible::CheckBox);
    if (className == QLatin1String("QRadioButton"))
        return new LabelledButton(static_cast<QAbstractButton *>(object), QAccessible::RadioButton);
    return nullptr;
}

} // namespace

void readAsLabelledButton(QAbstractButton *button, QLabel *rowLabel)
{
    static const bool installed = (QAccessible::installFactory(labelledButton), true);
    Q_UNUSED(installed);
    // Set before the next call, since labelledButton declines a button without it.
    button->setProperty(kRowLabel, QVariant::fromValue<QObject *>(rowLabel));
    dropOtherReading<LabelledButton>(button);
}

} // namespace settings
