#pragma once

#include "platform/VirtualClock.h"
#include "view/ForecastStage.h"
#include "view/weather/Period.h"

#include <QApplication>
#include <QGraphicsObject>
#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// The stage on a virtual clock, on screen, with ways to reach its elements by
// their names and to point at it in stage coordinates.
class DisplayTest : public testing::Test {
protected:
    DisplayTest() { stage.frames().setOnScreen(true); }

    // The element at a path of names, such as "panelBig/title_txt".
    template<typename Item = QGraphicsObject> Item *find(const QString &path)
    {
        QList<QGraphicsItem *> level;
        for (QGraphicsItem *item : stage.scene().items(Qt::AscendingOrder))
            if (!item->parentItem())
                level << item;
        QGraphicsObject *found = nullptr;
        for (const QString &name : path.split(QLatin1Char('/'))) {
            found = nullptr;
            for (QGraphicsItem *item : level) {
                QGraphicsObject *object = item->toGraphicsObject();
                if (object && object->objectName() == name)
                    found = object;
            }
            if (!found)
                return nullptr;
            level = found->childItems();
        }
        return qobject_cast<Item *>(found);
    }

    template<typename Item = QGraphicsObject> Item *find(const char *path)
    {
        return find<Item>(QString::fromUtf8(path));
    }

    // Moves the virtual time on by `ticks` frame ticks.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            clock.advance(stage.frames().msToNextFrame());
    }

    // A press and release of the left button, or a move without buttons.
    void sendMouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(buttons);
        QApplication::sendEvent(&stage.scene(), &event);
    }
    void clickAt(QPointF at)
    {
        sendMouse(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
        sendMouse(QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton);
    }

    platform::VirtualClock clock {QDateTime(QDate(2026, 12, 16), QTime(18, 45))};
    view::ForecastStage stage {clock};
};

inline weather::Period period(std::initializer_list<std::pair<const char *, const char *>> values)
{
    QHash<QString, QString> attributes;
    for (const auto &[name, value] : values)
        attributes.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    return weather::Period(attributes);
}
