#pragma once

#include "host/HostServices.h"
#include "host/PopupGeometry.h"
#include "platform/ErrorGuard.h"
#include "settings/TSettings.h"

#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <memory>

class QAction;
class QMenu;

namespace platform {
class Announcer;
class PlayerControl;
class Timer;
} // namespace platform

namespace settings {
struct Place;
}

namespace host {

class MissingTray;
class SlideOutHold;
class RecentPlacesMenu;
class TrayClickFilter;
class WeekWindowKeeper;

// The popup window and the program's main window: it hosts the forecast view,
// slides in at the bottom-right corner on schedule or on a tray click, and
// owns the tray icon's behaviour and menu. Every handler runs inside the
// error guard; an error reaches the standard error box and the program goes on.
class TApp final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 468;
    static constexpr int kClientHeight = 407;

    explicit TApp(HostServices services, QWidget *parent = nullptr);
    ~TApp() override;

    // The start-up sequence after the window has been built.
    void FormCreate();

    // A scheduled show: the window comes to the front without taking the
    // keyboard from the window the user works in.
    void Show();
    int ShownLeft() const { return geometryNow().shownLeft(); }
    int ShownTop() const { return geometryNow().shownTop(); }
    void ApplyUpdateInterval();
    void UpdateTrayIcon();
    void SendUsagePing(const QString &event);

    void TimerShowTimer();
    void TimerHideTimer();
    void TimerUpdateTimer();
    void TimerHideAnimTimer();
    void TimerShowAnimTimer();
    void CoolTrayIconClick();
    void PopupMenuItemSettingsClick();
    void PopupMenuItemAboutClick();
    void PopupMenuItemExitClick();
    void PopupMenuItemShowClick();
    void PopupMenuItemWeekClick();
    void PopupMenuItemRefreshClick();
    void PopupMenuItemTemperatureClick();
    // A recent place chosen in the menu or by the wheel over the icon: it
    // becomes the current place as if the settings dialog had been confirmed with it.
    void PopupMenuItemPlaceClick(const settings::Place &place);
    void CoolTrayIconScroll(int notches);
    void flashControlFlashCall(const QString &request);

    int clientId() const { return ClientId; }
    const QStringList &forecastItems() const { return ForecastItems; }
    bool viewReady() const { return ViewReady; }
    bool settingsDialogOpen() const { return m_settingsOpen; }
    // True once the program has been told to end; exitCode() is its code.
    bool isEnding() const { return m_ending; }
    int exitCode() const { return m_exitCode; }

signals:
    // The program should end with this code.
    void endRequested(int exitCode);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PopupGeometry geometryNow() const;
    // False until Qt reports a frame around the window, some time after mapping.
    bool qtKnowsFrame() const;
    void showAndSlideIn(bool activate);
    // Where a compositor draws it: the frameless window, never switched back.
    void makeFrameless();
    // Moves the window's left edge to `left`, at the shown top.
    void placeAt(int left);
    void standInForTray();
    platform::Timer *makeTimer(
        const char *name, int intervalMs, bool enabled, void (TApp::*handler)());
    void buildMenu();
    std::function<void()> guarded(void (TApp::*handler)());
    void runFirstRunLoop();
    void startSlideOut();
    // The pointer or the screen reader let go: 10 s from now, as after a show.
    void restartHideCountdown();
    void showHidden();
    bool trayTemperatureOn();
    void showTrayTemperature();
    void refreshTrayFromForecast();
    void refreshTrayHint();
    // The hint's and balloon's second line for the items of the last forecast.
    QString originLine() const;
    // After a resume or a network outage: a fresh forecast now, the next in full time.
    void refreshAfterWake();
    void endProgram(int exitCode);

    HostServices Services;
    platform::ErrorGuard Guard;
    settings::TSettings HostSettings;
    int ClientId = 0;
    QStringList ForecastItems;
    // The view's last request brought no forecast.
    bool ForecastFailed = false;
    // The temperature of the last forecast with all its items.
    QString TrayTemperature;
    bool ViewReady = false;
    std::unique_ptr<SettingsDialog> FormSettings;
    bool m_settingsOpen = false;
    bool m_ending = false;
    int m_exitCode = 0;
    // Where the program put the window's left edge; a window manager that
    // moves the window does not change where the slide goes on from.
    int m_left = 0;
    // The frame the window manager puts around the window, as it said before
    // the window was first mapped; Qt knows the frame only once it is mapped.
    QMargins m_expectedFrame;

    platform::PlayerControl *flashControl;
    platform::Timer *TimerShow;
    platform::Timer *TimerHide;
    platform::TrayIcon &TrayIcon;
    platform::Timer *TimerUpdate;
    platform::Timer *TimerHideAnim;
    platform::Timer *TimerShowAnim;
    QMenu *TntPopupMenu1;
    QAction *ShowItem;
    QAction *WeekItem;
    QAction *RefreshItem;
    QAction *TemperatureItem;
    RecentPlacesMenu *m_places;
    QAction *N1;
    QAction *N2;
    QAction *N3;
    TrayClickFilter *m_clicks;
    MissingTray *m_missingTray;
    SlideOutHold *m_hold;
    platform::Announcer *m_announcer;
    WeekWindowKeeper *m_week;
};

} // namespace host
