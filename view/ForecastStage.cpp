/*
 * Builds the scene once, in the constructor, and hands out references to its items. The items
 * share one frame clock, and elements() bundles those the application drives with banner logic
 * supplied from outside. The scene owns the items, so the raw pointers kept here are valid only as
 * long as it lives.
 */
#include "view/ForecastStage.h"

#include "view/BackgroundPicture.h"
#include "view/display/CloseButton.h"
#include "view/weather/BannerStrip.h"
#include "view/weather/PanelBig.h"
#include "view/weather/PanelSmall.h"
#include "view/weather/RefreshButton.h"

namespace view {
namespace {

// The small panels stand a hair taller than their column.
constexpr qreal kSmallPanelScaleY = 1.0004;
const QPointF kSmallPanelPlaces[ForecastStage::SMALL_PANELS]
    = {{0, 228.05}, {117, 227}, {234, 227}, {351, 227.05}};

// Returns the item with its own type, so the caller can keep it after the scene takes ownership.
template<typename Item> Item *place(QGraphicsScene &scene, Item *item, QPointF position)
{
    item->setPos(position);
    scene.addItem(item);
    return item;
}

} // namespace

ForecastStage::ForecastStage(platform::Clock &clock) : m_frames(clock)
{
    m_scene.setSceneRect(0, 0, WIDTH, HEIGHT);
    // A handful of items that never move: a search index would only cost.
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    // Siblings with equal z values stack in the order they are added, so moving a line here
    // changes what covers what.
    place(m_scene, new BackgroundPicture, {0, 0});
    m_panelBig = place(m_scene, new weather::PanelBig(m_frames, clock), {0, 0});
    for (int i = 0; i < SMALL_PANELS; ++i) {
        const QString name = QStringLiteral("p") + QString::number(i + 1);
        m_small[i]
            = place(m_scene, new weather::PanelSmall(name, m_frames, clock), kSmallPanelPlaces[i]);
        m_small[i]->setTransform(QTransform::fromScale(1, kSmallPanelScaleY));
    }
    m_banner = place(m_scene, new weather::BannerStrip(m_frames), {1, 346});
    m_close = place(m_scene, new display::CloseButton, {453, 16});
    // Scales about the item's own origin, so the button's position stays 453,16.
    m_close->setScale(0.8);
    m_refresh = place(m_scene, new weather::RefreshButton(m_frames), {18.1, 16.15});
    m_refresh->setSpokenName(QStringLiteral("Обновить"));
    m_close->setSpokenName(QStringLiteral("Закрыть"));
}

ForecastStage::~ForecastStage() = default;

weather::PanelSmall &ForecastStage::smallPanel(int number) const
{
    // Numbers start at 1 while the array starts at 0: panel 1 is m_small[0].
    Q_ASSERT(number >= 1 && number <= SMALL_PANELS);
    return *m_small[number - 1];
}

weather::ViewElements ForecastStage::elements(weather::BannerControl &bannerLogic) const
{
    return {*m_panelBig, *m_small[0], *m_small[1], *m_small[2], *m_small[3], bannerLogic,
        *m_refresh, *m_close};
}

} // namespace view
