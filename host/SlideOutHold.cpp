/*
 * Folds window events and the accessibility state into three flags that held() combines. Changes
 * after construction go through set(), which emits released() only when the combination turns from
 * held to free.
 */
#include "host/SlideOutHold.h"

#include <QEvent>
#include <QWidget>

namespace host {

SlideOutHold::SlideOutHold(QWidget &window)
    : QObject(&window),
      m_readerActive(QAccessible::isActive())
{
    window.installEventFilter(this);
    QAccessible::installActivationObserver(this);
}

SlideOutHold::~SlideOutHold()
{
    // Qt keeps a plain pointer to the observer, so it must be taken off before this object is
    // gone.
    QAccessible::removeActivationObserver(this);
}

bool SlideOutHold::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        set(m_pointerOver, event->type() == QEvent::Enter);
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        set(m_hasKeyboard, event->type() == QEvent::WindowActivate);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SlideOutHold::accessibilityActiveChanged(bool active)
{
    set(m_readerActive, active);
}

void SlideOutHold::set(bool &state, bool value)
{
    // A pointer leaving while an active reader still has the focused window changes a flag but
    // emits nothing.
    const bool wasHeld = held();
    state = value;
    if (wasHeld && !held())
        emit released();
}

} // namespace host
