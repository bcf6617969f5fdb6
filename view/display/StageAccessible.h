#pragma once

#include <QAccessibleWidget>

class QGraphicsObject;

namespace display {

class StageView;

// The forecast stage as screen readers see it: "Прогноз погоды" with the
// place, the whole forecast as its description, and as its children every
// part in the order it is drawn (the big panel, each period, the banner)
// followed by the keyboard's controls.
class StageAccessible final : public QAccessibleWidget {
public:
    static const QString NAME;

    explicit StageAccessible(StageView *view);

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

    // The accessibility factory for stage views and their parts; installed once.
    static QAccessibleInterface *create(const QString &className, QObject *object);

private:
    QList<QGraphicsObject *> children() const;
    StageView *view() const;
};

} // namespace display
