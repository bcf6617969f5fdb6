#include "view/display/StageView.h"

#include "view/display/StageAccessible.h"

#include <QPainter>

#include <algorithm>

namespace display {

StageView::StageView(QGraphicsScene &scene, QColor stageColour, QWidget *parent)
    : QGraphicsView(&scene, parent),
      m_stageColour(stageColour)
{
    setObjectName(QStringLiteral("stage"));
    static const bool readable = (QAccessible::installFactory(&StageAccessible::create), true);
    Q_UNUSED(readable);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The background comes from drawBackground alone, or not at all.
    viewport()->setAutoFillBackground(false);
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void StageView::drawBackground(QPainter *painter, const QRectF &rect)
{
    if (!window()->testAttribute(Qt::WA_TranslucentBackground))
        painter->fillRect(rect, m_stageColour);
}

void StageView::fit()
{
    const QRectF stage = sceneRect();
    if (stage.isEmpty())
        return;
    const qreal scale
        = std::min(viewport()->width() / stage.width(), viewport()->height() / stage.height());
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(stage.center());
}

} // namespace display
