/*
 * Renders the stage's scene off screen into an image.
 */
#include "view/StageSnapshot.h"

#include "view/ForecastStage.h"

#include <QPainter>

namespace view {

QImage renderStage(ForecastStage &stage, qreal scale)
{
    // The size is rounded to whole pixels: scale 1.5 gives 705 x 611.
    QImage image(QSize(ForecastStage::WIDTH, ForecastStage::HEIGHT) * scale,
        QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    stage.scene().render(
        &painter, QRectF(QPointF(0, 0), QSizeF(image.size())), stage.scene().sceneRect());
    return image;
}

} // namespace view
