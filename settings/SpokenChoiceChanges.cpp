/*
 * Announces a list's new entry if it changes while a key is held in that list. The event filter
 * records the list on a key press and forgets it on release or loss of focus; the index handler
 * compares itself with that record.
 */
#include "settings/SpokenChoiceChanges.h"

#include "platform/Announcer.h"

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>

namespace settings {

SpokenChoiceChanges::SpokenChoiceChanges(QDialog &dialog, std::initializer_list<QComboBox *> lists)
    : QObject(&dialog),
      m_announcer(new platform::Announcer(dialog))
{
    for (QComboBox *list : lists) {
        list->installEventFilter(this);
        connect(list, &QComboBox::currentIndexChanged, this, [this, list] {
            if (list == m_keyed)
                m_announcer->announce(list->currentText());
        });
    }
}

// The cast relies on the constructor installing this filter on combo boxes alone.
bool SpokenChoiceChanges::eventFilter(QObject *watched, QEvent *event)
{
    // The list changes its entry while it handles the key's press.
    if (event->type() == QEvent::KeyPress)
        m_keyed = static_cast<QComboBox *>(watched);
    else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
        m_keyed = nullptr;
    // The base class returns false, so the list still receives the event.
    return QObject::eventFilter(watched, event);
}

} // namespace settings
