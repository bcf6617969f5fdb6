#pragma once

#include <QAccessibleWidget>

namespace display {

class StageView;

// What a screen reader reads of the forecast stage: its name, and as its
// description every text shown on it, from top to bottom and left to right
// (city, temperature, description, the periods...).
class StageAccessible final : public QAccessibleWidget {
public:
    explicit StageAccessible(StageView *view);

    QString text(QAccessible::Text kind) const override;

    // The accessibility factory for stage views; installed once.
    static QAccessibleInterface *create(const QString &className, QObject *object);
};

} // namespace display
