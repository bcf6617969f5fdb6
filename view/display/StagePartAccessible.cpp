/*
 * Adapts one graphics item, which is no widget, to the accessibility tree beneath the stage view.
 * One test, whether the item is a button with a spoken name, decides its role, name, states and
 * actions together. The item supplies content and position, while the view supplies the window,
 * the parent and the mapping to the screen.
 */
#include "view/display/StagePartAccessible.h"

#include "view/display/Button.h"
#include "view/display/StageReading.h"
#include "view/display/StageView.h"

namespace display {

StagePartAccessible::StagePartAccessible(QGraphicsObject *part, StageView &view)
    : QAccessibleObject(part),
      m_view(view)
{ }

QGraphicsObject *StagePartAccessible::part() const
{
    return static_cast<QGraphicsObject *>(object());
}

bool StagePartAccessible::isControl() const
{
    // A button without a spoken name counts as plain text, so it offers no press action and no
    // focus.
    const auto *button = qobject_cast<const Button *>(part());
    return button && !button->spokenName().isEmpty();
}

bool StagePartAccessible::isValid() const
{
    // The base check comes first because part() is null once the item is destroyed. An item taken
    // out of the view's scene is invalid too.
    return QAccessibleObject::isValid() && part()->scene() == m_view.scene();
}

QWindow *StagePartAccessible::window() const
{
    return m_view.window()->windowHandle();
}

QAccessibleInterface *StagePartAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(&m_view);
}

QString StagePartAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name)
        return {};
    return isControl() ? static_cast<const Button *>(part())->spokenName()
                       : StageReading::text(*part());
}

QAccessible::Role StagePartAccessible::role() const
{
    return isControl() ? QAccessible::PushButton : QAccessible::StaticText;
}

QAccessible::State StagePartAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !part()->isVisible() || !m_view.isVisible();
    state.focusable = isControl();
    // An item can hold the scene's focus while the view has none, so both are needed.
    state.focused = isControl() && part()->hasFocus() && m_view.hasFocus();
    state.readOnly = !isControl();
    return state;
}

QRect StagePartAccessible::rect() const
{
    // Children may reach beyond the item's own rectangle, so the reported area covers them as
    // well.
    const QRectF drawn = part()->boundingRect() | part()->childrenBoundingRect();
    const QRect inView = m_view.mapFromScene(part()->mapRectToScene(drawn)).boundingRect();
    // View coordinates start at the viewport's corner, hence the viewport does the mapping to the
    // screen.
    return {m_view.viewport()->mapToGlobal(inView.topLeft()), inView.size()};
}

void *StagePartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves the pointer to the second base class; a bare this would hand out the wrong
    // address as void*.
    if (type == QAccessible::ActionInterface && isControl())
        return static_cast<QAccessibleActionInterface *>(this);
    return QAccessibleObject::interface_cast(type);
}

QStringList StagePartAccessible::actionNames() const
{
    return isControl() ? QStringList {pressAction()} : QStringList {};
}

void StagePartAccessible::doAction(const QString &actionName)
{
    // The control test also guards the cast to Button.
    if (actionName == pressAction() && isControl())
        static_cast<Button *>(part())->click();
}

} // namespace display
