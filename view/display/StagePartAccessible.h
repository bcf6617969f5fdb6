#pragma once

#include <QAccessibleObject>

class QGraphicsObject;

namespace display {

class StageView;

// A part of the forecast stage as screen readers see it: a unit of text
// (a panel, the banner) or, for a button with a spoken name, a push button
// that takes the focus and is pressed by its action.
class StagePartAccessible final : public QAccessibleObject, public QAccessibleActionInterface {
public:
    StagePartAccessible(QGraphicsObject *part, StageView &view);

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QGraphicsObject *part() const;
    bool isControl() const;

    StageView &m_view;
};

} // namespace display
