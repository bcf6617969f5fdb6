/*
 * Presents the stage to assistive technology as a document whose name, description and children
 * are read from the scene at each request. The factory makes both this object and the ones for its
 * parts, and the children are found through it in turn. Nothing is cached, so an index holds only
 * until the scene's visible content changes.
 */
#include "view/display/StageAccessible.h"

#include "view/display/StagePartAccessible.h"
#include "view/display/StageReading.h"
#include "view/display/StageView.h"

#include <QGraphicsObject>
#include <QGraphicsScene>

namespace display {

const QString StageAccessible::NAME = QStringLiteral("Прогноз погоды");

StageAccessible::StageAccessible(StageView *view)
    : QAccessibleWidget(view, QAccessible::Document, NAME)
{ }

StageView *StageAccessible::view() const
{
    // The constructor accepts nothing but a StageView, which makes the unchecked cast valid.
    return static_cast<StageView *>(widget());
}

QList<QGraphicsObject *> StageAccessible::children() const
{
    // Text parts come first and controls after them; child() and indexOfChild() both count in this
    // order.
    const QGraphicsScene *scene = view()->scene();
    return scene ? StageReading::parts(*scene) + StageReading::controls(*scene)
                 : QList<QGraphicsObject *> {};
}

QString StageAccessible::text(QAccessible::Text kind) const
{
    const QGraphicsScene *scene = view()->scene();
    if (!scene)
        return QAccessibleWidget::text(kind);
    switch (kind) {
    case QAccessible::Name: {
        const QString place = StageReading::place(*scene);
        // A place "Омск" gives "Прогноз погоды, Омск".
        return place.isEmpty() ? NAME : NAME + QStringLiteral(", ") + place;
    }
    case QAccessible::Description: {
        QStringList texts;
        for (const QGraphicsObject *part : StageReading::parts(*scene))
            texts << StageReading::text(*part);
        return texts.join(QLatin1Char('\n'));
    }
    default:
        return QAccessibleWidget::text(kind);
    }
}

int StageAccessible::childCount() const
{
    return static_cast<int>(children().size());
}

QAccessibleInterface *StageAccessible::child(int index) const
{
    // An index out of range yields null instead of failing.
    QGraphicsObject *part = children().value(index);
    return part ? QAccessible::queryAccessibleInterface(part) : nullptr;
}

int StageAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child ? static_cast<int>(children().indexOf(child->object())) : -1;
}

QAccessibleInterface *StageAccessible::focusChild() const
{
    const QGraphicsScene *scene = view()->scene();
    // A scene keeps its focus item while the view is without focus, so the view is asked as well.
    QGraphicsItem *focused = scene && view()->hasFocus() ? scene->focusItem() : nullptr;
    if (focused && focused->toGraphicsObject())
        return QAccessible::queryAccessibleInterface(focused->toGraphicsObject());
    return nullptr;
}

QAccessibleInterface *StageAccessible::create(const QString &className, QObject *object)
{
    // Qt offers an object's class names from the most derived towards the base. A view is answered
    // at its own name, while parts are answered at their common base QGraphicsObject, whatever
    // their class.
    if (auto *view = qobject_cast<StageView *>(object))
        return className == QLatin1String("display::StageView") ? new StageAccessible(view)
                                                                : nullptr;
    auto *part = qobject_cast<QGraphicsObject *>(object);
    if (className != QLatin1String("QGraphicsObject") || !part || !part->scene())
        return nullptr;
    // A part needs a stage view for its geometry and parent; the first one showing its scene is
    // taken.
    for (QGraphicsView *shown : part->scene()->views()) {
        if (auto *stage = qobject_cast<StageView *>(shown))
            return new StagePartAccessible(part, *stage);
    }
    return nullptr;
}

} // namespace display
