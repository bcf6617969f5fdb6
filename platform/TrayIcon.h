#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QMenu;

namespace platform {

// The program's icon in the notification area: one of a fixed set of
// pictures, optionally with the temperature, a hint, a balloon and a popup menu.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int kPictureCount = 15;

    using QObject::QObject;
    ~TrayIcon() override = default;

    // 0 .. kPictureCount - 1; other indices are ignored.
    virtual void setPicture(int index) = 0;
    virtual int picture() const = 0;
    // The temperature text drawn with the picture; empty shows the picture alone.
    virtual void setTemperature(const QString &temperature) = 0;
    virtual QString temperature() const = 0;
    virtual void setHint(const QString &hint) = 0;
    virtual QString hint() const = 0;
    // Replaces a balloon still on screen; an empty text shows none.
    void showBalloon(const QString &title, const QString &text, int seconds)
    {
        if (!text.isEmpty())
            presentBalloon(title, text, seconds);
    }
    virtual void setMenu(QMenu *menu) = 0;
    // True while the desktop has a notification area that shows the icon.
    virtual bool available() const { return true; }
    // Where on the screen the icon is, in Qt's pixels, where the tray tells.
    virtual std::optional<QPoint> position() const { return std::nullopt; }

protected:
    // Puts a balloon with a text on screen, in place of one still there.
    virtual void presentBalloon(const QString &title, const QString &text, int seconds) = 0;

signals:
    // Every press of the primary button, as the desktop reports it.
    void clicked();
    void doubleClicked();
    // The wheel turned over the icon, where the tray passes it on: whole
    // notches, positive for turns away from the user.
    void scrolled(int notches);
};

} // namespace platform
