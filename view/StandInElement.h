#pragma once

#include "view/weather/BannerControl.h"
#include "view/weather/BigPanelView.h"
#include "view/weather/CloseControl.h"
#include "view/weather/RefreshControl.h"

#include <QString>

namespace view {

// Stands in for any drawn element of the scene until that element exists:
// it writes what it is told to the view's debug log and shows nothing.
class StandInElement final : public weather::BigPanelView,
                             public weather::RefreshControl,
                             public weather::CloseControl,
                             public weather::BannerControl {
public:
    explicit StandInElement(QString name) : m_name(std::move(name)) {}

    void setInfo(const weather::Period &period) override;
    void show() override;
    void setLocation(const QString &city) override;
    void startAnim() override;
    void stopAnim() override;
    void setClickHandler(weather::ClickHandler) override {}
    void refresh() override;
    void hasUpdate() override;

private:
    void told(const QString &what) const;

    const QString m_name;
};

} // namespace view
