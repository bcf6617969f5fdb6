#pragma once

#include "view/com/quellmar/manager/Conveyor.h"
#include "view/weather/RetrySchedule.h"
#include "view/weather/ViewElements.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace platform {
struct MovieContext;
}

namespace weather {

class Api;

// The forecast view's root: the start-up handshake with the host, one
// forecast client per city the host names, and for every reply the summary
// to the host, the update check and the periods handed to the panels (the
// big one at once, the small ones 100 ms apart through the conveyor). A
// failed request is told to the host and tried again on a schedule.
class Application final : public QObject {
    Q_OBJECT
public:
    // The view's own version, sent with every request and compared with the
    // version each reply names.
    static constexpr int VERSION = 17;
    // The city fetched at once when no host answers "init".
    static constexpr int DEFAULT_CITY = 30334;
    static constexpr int SMALL_PANEL_INTERVAL_MS = 100;

    // Runs the start-up: registers "appInit" and "refresh", calls the host's "init" and,
    // without an answer, starts the default city at once. The elements must
    // be complete and outlive the application.
    Application(platform::MovieContext &context, const ViewElements &elements,
                QObject *parent = nullptr);
    ~Application() override;

    // The service base address, ending in "/".
    const QString DOMAIN;

    void appInit(const QString &text);
    void initApi(int city);
    void startApiRequest();
    void onRequestReceived();
    void onRequestFailed();
    void updatePanel(const Period &element, PanelView &panel);
    void onCloseClick();
    void onRefreshClick();

private:
    // Fills the panel with `element`, or empties it without one.
    void queueSmallPanel(const std::optional<Period> &element, PanelView &panel);

    platform::MovieContext &m_context;
    QPointer<Api> api;
    RetrySchedule m_retry;
    BannerControl &banner;
    com::quellmar::manager::Conveyor conv;
    BigPanelView &panelBig;
    PanelView &p1;
    PanelView &p2;
    PanelView &p3;
    PanelView &p4;
    RefreshControl &refresh;
    CloseControl &close_btn;
};

} // namespace weather
