#include "view/ForecastMovie.h"

#include "view/ForecastStage.h"
#include "view/display/StageView.h"
#include "view/weather/Application.h"
#include "view/weather/Banner.h"
#include "view/weather/BannerStrip.h"

#include <QPixmapCache>

namespace view {
namespace {

// The stage colour, seen where the window cannot be translucent.
const QColor kStageColour(0xcc, 0xcc, 0xcc);

class ForecastMovie final : public platform::Movie {
public:
    explicit ForecastMovie(platform::MovieContext &context)
        : m_stage(context.clock),
          m_display(m_stage.scene(), kStageColour),
          m_banner(m_stage.banner(), context)
    {
        // The elements are complete before the application starts.
        m_application = std::make_unique<weather::Application>(context, m_stage.elements(m_banner));
    }
    QWidget *display() override { return &m_display; }
    void setOnScreen(bool onScreen) override
    {
        m_stage.frames().setOnScreen(onScreen);
        // The pictures kept only to paint the next frame sooner (the
        // background's, the texts', the shadow's source) go with the window;
        // the next show draws them again in less than a frame. An empty cache
        // also stops its flush timer, which would wake the hidden program.
        if (!onScreen)
            QPixmapCache::clear();
    }

private:
    ForecastStage m_stage;
    display::StageView m_display;
    // Loads the strip's banner and shows its update notice.
    weather::Banner m_banner;
    std::unique_ptr<weather::Application> m_application;
};

} // namespace

std::unique_ptr<platform::Movie> createForecastMovie(platform::MovieContext &context)
{
    return std::make_unique<ForecastMovie>(context);
}

} // namespace view
