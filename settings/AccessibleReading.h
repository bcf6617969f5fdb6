#pragma once

#include <QAccessible>

namespace settings {

// Drops a reading Qt made of `object` before it was marked for our own kind
// `Reading` (with a screen reader already listening): the next query makes ours.
template<typename Reading> void dropOtherReading(QObject *object)
{
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
    if (made && !dynamic_cast<Reading *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace settings
