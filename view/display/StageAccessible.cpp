#include "view/display/StageAccessible.h"

#include "view/display/StageView.h"
#include "view/display/TextField.h"

#include <QGraphicsScene>

#include <algorithm>

namespace display {

StageAccessible::StageAccessible(StageView *view)
    : QAccessibleWidget(view, QAccessible::Graphic, QStringLiteral("Прогноз погоды"))
{ }

QString StageAccessible::text(QAccessible::Text kind) const
{
    const auto *view = static_cast<const StageView *>(widget());
    if (kind != QAccessible::Description || !view->scene())
        return QAccessibleWidget::text(kind);
    QList<const TextField *> fields;
    for (const QGraphicsItem *item : view->scene()->items()) {
        const auto *field = qobject_cast<const TextField *>(item->toGraphicsObject());
        if (field && field->isVisible() && field->effectiveOpacity() > 0 && !field->text().isEmpty())
            fields << field;
    }
    // Reading order: rows from the top, then from the left; fields a few
    // units apart in height stand on one row.
    const auto row = [](const TextField *field) { return qRound(field->scenePos().y() / 10); };
    std::sort(fields.begin(), fields.end(), [&row](const TextField *a, const TextField *b) {
        return row(a) != row(b) ? row(a) < row(b) : a->scenePos().x() < b->scenePos().x();
    });
    QStringList texts;
    for (const TextField *field : fields)
        texts << field->text().simplified();
    return texts.join(QStringLiteral("\n"));
}

QAccessibleInterface *StageAccessible::create(const QString &className, QObject *object)
{
    auto *view = qobject_cast<StageView *>(object);
    return className == QLatin1String("display::StageView") && view ? new StageAccessible(view)
                                                                      : nullptr;
}

} // namespace display
