#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

namespace x11test {

class X11Session;

// One top-level window as the X tools see it from outside.
class XWindow {
public:
    XWindow(const X11Session &session, QString id) : m_session(&session), m_id(std::move(id)) { }

    // The first window whose title is exactly `title`; empty id when none.
    static XWindow byTitle(const X11Session &session, const QString &title);

    const QString &id() const { return m_id; }
    bool exists() const { return !m_id.isEmpty(); }
    // Mapped and on the screen.
    bool viewable() const;
    // The outer rectangle, the window manager's frame included; null when
    // the window could not be asked.
    QRect frame() const;
    // left, right, top, bottom of the frame; empty when it has none.
    QList<int> frameExtents() const;
    QString property(const char *name) const;

private:
    const X11Session *m_session;
    QString m_id;
};

} // namespace x11test
