/*
 * Shows one SVG picture out of a fixed list, chosen by its code. select() turns the code's place
 * in frameLabels() into a frame number and loads a picture only when that number changes; paint()
 * draws it unless the frame is the blank one.
 */
#include "view/display/ConditionIcon.h"

#include "assets/AssetPaths.h"

#include <QPainter>

namespace display {
namespace {

// Every picture's viewBox: its anchor (0, 0) lies 55 units in and 76 down.
const QRectF kViewBox(-55, -76, 123, 142);

} // namespace

ConditionIcon::ConditionIcon(QGraphicsItem *parent) : QGraphicsObject(parent)
{
    setObjectName(QStringLiteral("icon"));
    setAcceptedMouseButtons(Qt::NoButton);
    setCacheMode(DeviceCoordinateCache);
}

const QStringList &ConditionIcon::frameLabels()
{
    // The order fixes the frame numbers, each one above its index: "cloud" at index 5 is frame 6.
    static const QStringList labels {
        QString(),
        QStringLiteral("sun_cloud"),
        QStringLiteral("sun_cloud_thunder"),
        QStringLiteral("sun_cloud_snow"),
        QStringLiteral("sun_cloud_rain"),
        QStringLiteral("cloud"),
        QStringLiteral("cloud_rain"),
        QStringLiteral("cloud_snow"),
        QStringLiteral("cloud_thunder"),
        QStringLiteral("moon"),
        QStringLiteral("moon_cloud"),
        QStringLiteral("moon_cloud_thunder"),
        QStringLiteral("moon_cloud_snow"),
        QStringLiteral("moon_cloud_rain"),
        QStringLiteral("sun"),
    };
    return labels;
}

bool ConditionIcon::select(const QString &code)
{
    // An empty code would match the blank label at index 0 and count as found, so it is sent the
    // way of an unknown one.
    const qsizetype index = code.isEmpty() ? -1 : frameLabels().indexOf(code);
    const int frame = index < 0 ? 1 : static_cast<int>(index) + 1;
    if (frame != m_frame) {
        m_frame = frame;
        if (frame > 1)
            m_picture.load(assets::conditionPicture(code));
        update();
    }
    return index >= 0;
}

QRectF ConditionIcon::boundingRect() const
{
    return kViewBox;
}

void ConditionIcon::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The renderer keeps its last picture after a return to frame 1, so the frame number has to
    // decide.
    if (m_frame > 1)
        m_picture.render(painter, kViewBox);
}

} // namespace display
