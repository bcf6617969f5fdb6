/*
 * Fits the scene to the viewport on each resize and moves keyboard focus among the scene's
 * controls. Tab handling takes its order from the same reading list that the accessible tree uses,
 * so both agree. Each change of the scene's focus item, by key or otherwise, comes back through a
 * signal and is announced from there.
 */
#include "view/display/StageView.h"

#include "view/display/StageAccessible.h"
#include "view/display/StageReading.h"

#include <QGraphicsObject>
#include <QPainter>

#include <algorithm>

namespace display {

StageView::StageView(QGraphicsScene &scene, QColor stageColour, QWidget *parent)
    : QGraphicsView(&scene, parent),
      m_stageColour(stageColour)
{
    setObjectName(QStringLiteral("stage"));
    // The static initialiser runs once per process, so further views don't install the factory
    // again.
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
    connect(&scene, &QGraphicsScene::focusItemChanged, this,
        [](QGraphicsItem *focused) { tellFocus(focused); });
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void StageView::drawBackground(QPainter *painter, const QRectF &rect)
{
    // A translucent window gets no fill at all, leaving the pixels behind the scene as they are.
    if (!window()->testAttribute(Qt::WA_TranslucentBackground))
        painter->fillRect(rect, m_stageColour);
}

bool StageView::focusNextPrevChild(bool next)
{
    const QList<QGraphicsObject *> controls
        = scene() ? StageReading::controls(*scene()) : QList<QGraphicsObject *> {};
    // Without controls, Tab leaves the view in the usual way; with them, the focus goes round
    // inside it.
    if (controls.isEmpty())
        return QGraphicsView::focusNextPrevChild(next);
    QGraphicsItem *const focused = scene()->focusItem();
    const auto count = controls.size();
    const auto at = controls.indexOf(focused ? focused->toGraphicsObject() : nullptr);
    // Adding count - 1 steps back without going negative: of 3 controls, from 0 back is (0 + 2) %
    // 3 = 2, and from 2 forward is (2 + 1) % 3 = 0. With none focused, Tab starts at the first and
    // Backtab at the last.
    const auto to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    // Keys reach the scene's focus item only through a focused view.
    if (!hasFocus())
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    scene()->setFocusItem(controls.at(to), next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void StageView::tellFocus(QGraphicsItem *focused)
{
    QGraphicsObject *control = focused ? focused->toGraphicsObject() : nullptr;
    // The event is skipped when no assistive technology is listening or the focus was cleared.
    if (!control || !QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void StageView::fit()
{
    const QRectF stage = sceneRect();
    // An empty stage would make the divisions below divide by zero.
    if (stage.isEmpty())
        return;
    // The smaller ratio keeps the whole stage in view: 400 x 300 in a viewport of 800 x 450 gives
    // min(2, 1.5) = 1.5, with bars left and right.
    const qreal scale
        = std::min(viewport()->width() / stage.width(), viewport()->height() / stage.height());
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(stage.center());
}

} // namespace display
