#pragma once

#include <QColor>
#include <QGraphicsView>

namespace display {

// Shows the whole scene scaled uniformly to fit the widget ("show all"),
// centred, on the stage colour. On a translucent window the stage colour is
// left out, so that the scene's own transparency shows. Tab and Backtab go
// round the scene's keyboard controls in reading order; screen readers hear
// of the control that takes the focus.
class StageView final : public QGraphicsView {
    Q_OBJECT
public:
    StageView(QGraphicsScene &scene, QColor stageColour, QWidget *parent = nullptr);

    // The scale at which the scene is shown now.
    qreal stageScale() const { return transform().m11(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    bool focusNextPrevChild(bool next) override;

private:
    void fit();
    static void tellFocus(QGraphicsItem *focused);

    const QColor m_stageColour;
};

} // namespace display
