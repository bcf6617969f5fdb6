#include "view/ForecastMovie.h"

#include "view/StandInElement.h"
#include "view/weather/Application.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace view {
namespace {

// The scene's elements that the application drives. Until the drawn ones
// exist they are stand-ins that only log what they are told.
struct SceneElements {
    StandInElement panelBig{QStringLiteral("panelBig")};
    StandInElement p1{QStringLiteral("p1")};
    StandInElement p2{QStringLiteral("p2")};
    StandInElement p3{QStringLiteral("p3")};
    StandInElement p4{QStringLiteral("p4")};
    StandInElement banner{QStringLiteral("banner")};
    StandInElement refresh{QStringLiteral("refresh")};
    StandInElement close_btn{QStringLiteral("close_btn")};

    weather::ViewElements forApplication()
    {
        return {panelBig, p1, p2, p3, p4, banner, refresh, close_btn};
    }
};

class ForecastMovie final : public platform::Movie {
public:
    explicit ForecastMovie(platform::MovieContext &context)
    {
        m_scene.setSceneRect(0, 0, 470, 407);
        m_view.setScene(&m_scene);
        m_view.setFrameShape(QFrame::NoFrame);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The elements are complete before the application starts.
        m_application
                = std::make_unique<weather::Application>(context, m_elements.forApplication());
    }
    QWidget *display() override { return &m_view; }
    void setOnScreen(bool) override {}

private:
    QGraphicsScene m_scene;
    QGraphicsView m_view;
    SceneElements m_elements;
    std::unique_ptr<weather::Application> m_application;
};

} // namespace

std::unique_ptr<platform::Movie> createForecastMovie(platform::MovieContext &context)
{
    return std::make_unique<ForecastMovie>(context);
}

} // namespace view
