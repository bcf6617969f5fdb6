#include "view/ForecastMovie.h"

#include "view/ForecastStage.h"
#include "view/StandInElement.h"
#include "view/display/StageView.h"
#include "view/weather/Application.h"

namespace view {
namespace {

// The stage colour, seen where the window cannot be translucent.
const QColor kStageColour(0xcc, 0xcc, 0xcc);

class ForecastMovie final : public platform::Movie {
public:
    explicit ForecastMovie(platform::MovieContext &context)
        : m_stage(context.clock),
          m_display(m_stage.scene(), kStageColour)
    {
        // The elements are complete before the application starts.
        m_application = std::make_unique<weather::Application>(context, m_stage.elements(m_banner));
    }
    QWidget *display() override { return &m_display; }
    void setOnScreen(bool onScreen) override { m_stage.frames().setOnScreen(onScreen); }

private:
    ForecastStage m_stage;
    display::StageView m_display;
    // The banner's logic is still a stand-in that only logs what it is told.
    StandInElement m_banner {QStringLiteral("banner")};
    std::unique_ptr<weather::Application> m_application;
};

} // namespace

std::unique_ptr<platform::Movie> createForecastMovie(platform::MovieContext &context)
{
    return std::make_unique<ForecastMovie>(context);
}

} // namespace view
