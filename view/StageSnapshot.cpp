#include "view/StageSnapshot.h"

#include "platform/VirtualClock.h"
#include "view/ForecastStage.h"
#include "view/weather/Application.h"
#include "view/weather/ForecastReply.h"
#include "view/weather/PanelBig.h"
#include "view/weather/PanelSmall.h"

#include <QPainter>

namespace view {

void playReply(
    ForecastStage &stage, const weather::ForecastReply &reply, platform::VirtualClock &clock)
{
    const QList<weather::Period> &periods = reply.periods();
    if (periods.isEmpty())
        return;
    stage.panelBig().setLocation(reply.city());
    stage.panelBig().setInfo(periods.first());
    stage.panelBig().show();
    for (int i = 1; i < periods.size(); ++i) {
        if (i > 1)
            clock.advance(weather::Application::SMALL_PANEL_INTERVAL_MS);
        stage.smallPanel(i).setInfo(periods[i]);
        stage.smallPanel(i).show();
    }
    clock.advance(1000); // longer than any fade
}

QImage renderStage(ForecastStage &stage, qreal scale)
{
    QImage image(QSize(ForecastStage::WIDTH, ForecastStage::HEIGHT) * scale,
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    stage.scene().render(
        &painter, QRectF(QPointF(0, 0), QSizeF(image.size())), stage.scene().sceneRect());
    return image;
}

} // namespace view
