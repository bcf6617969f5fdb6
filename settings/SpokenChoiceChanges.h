#pragma once

#include <QObject>

#include <initializer_list>

class QComboBox;
class QDialog;

namespace platform {
class Announcer;
}

namespace settings {

// Tells screen readers a list's new entry when a key (an arrow, Home, End, a
// typed letter) changes it while the list is closed: Qt's bridge tells the
// change only as a change of name, which readers pass over. Changes made by
// the program, or picked from the opened list (read by the reader itself),
// are not told.
class SpokenChoiceChanges final : public QObject {
    Q_OBJECT
public:
    SpokenChoiceChanges(QDialog &dialog, std::initializer_list<QComboBox *> lists);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::Announcer *m_announcer;
    QComboBox *m_keyed = nullptr; // the list a key is being pressed in
};

} // namespace settings
