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
        if (index >= 0 && index < kPictureCount)
            m_picture = index;
    }
    int picture() const override { return m_picture; }
    void setHint(const QString &hint) override { m_hint = hint; }
    QString hint() const override { return m_hint; }
    void showBalloon(const QString &title, const QString &text, int seconds) override
    {
        if (!text.isEmpty())
            balloons.append({title, text, seconds});
    }
    void setMenu(QMenu *newMenu) override { menu = newMenu; }
    bool available() const override { return trayAvailable; }

    QList<Balloon> balloons;
    QMenu *menu = nullptr;
    bool trayAvailable = true;

private:
    int m_picture = 0;
    QString m_hint;
};

} // namespace testsupport
