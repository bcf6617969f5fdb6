#pragma once

#include <QAccessible>
#include <QObject>

class QWidget;

namespace host {

// Keeps the shown window in place while someone takes it in: the pointer
// rests over it, or a screen reader reads it (an assistive technology is
// active and the window has the keyboard; a window shown without the
// keyboard is not where the reader reads). `released` says when the last of
// them ends.
class SlideOutHold final : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit SlideOutHold(QWidget &window);
    ~SlideOutHold() override;

    bool held() const { return m_pointerOver || (m_hasKeyboard && m_readerActive); }

signals:
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void set(bool &state, bool value);

    bool m_pointerOver = false;
    bool m_hasKeyboard = false;
    bool m_readerActive;
};

} // namespace host
