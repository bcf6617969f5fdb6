#include "view/ForecastMovie.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace view {
namespace {

class ForecastMovie final : public platform::Movie {
public:
    ForecastMovie()
    {
        m_scene.setSceneRect(0, 0, 470, 407);
        m_view.setScene(&m_scene);
        m_view.setFrameShape(QFrame::NoFrame);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QWidget *display() override { return &m_view; }
    void setOnScreen(bool) override {}

private:
    QGraphicsScene m_scene;
    QGraphicsView m_view;
};

} // namespace

std::unique_ptr<platform::Movie> createForecastMovie(platform::MovieContext &)
{
    return std::make_unique<ForecastMovie>();
}

} // namespace view
