/*
 * Keeps what the tray icon is told in plain members, so a test can read back the picture, texts,
 * menu and balloons without a system tray.
 */
#pragma once

#include "platform/TrayIcon.h"

#include <QList>

namespace testsupport {

class FakeTrayIcon : public platform::TrayIcon {
    Q_OBJECT
public:
    struct Balloon {
        QString title;
        QString text;
        int seconds;
    };

    void setPicture(int index) override
    {
        // An index outside 0 to kPictureCount - 1 is ignored and the previous picture stays.
        if (index >= 0 && index < kPictureCount)
            m_picture = index;
    }
    int picture() const override { return m_picture; }
    void setTemperature(const QString &temperature) override { m_temperature = temperature; }
    QString temperature() const override { return m_temperature; }
    void setHint(const QString &hint) override { m_hint = hint; }
    QString hint() const override { return m_hint; }
    // Only the pointer is kept: the fake never deletes the menu.
    void setMenu(QMenu *newMenu) override { menu = newMenu; }
    bool available() const override { return trayAvailable; }

    // The balloons put on screen.
    QList<Balloon> balloons;
    QMenu *menu = nullptr;
    bool trayAvailable = true;

protected:
    void presentBalloon(const QString &title, const QString &text, int seconds) override
    {
        balloons.append({title, text, seconds});
    }

private:
    int m_picture = 0;
    QString m_temperature;
    QString m_hint;
};

} // namespace testsupport
