#include "host/TApp.h"

#include "host/BridgeCall.h"
#include "host/ForecastOrigin.h"
#include "host/HostLogging.h"
#include "host/MissingTray.h"
#include "host/PanelClearance.h"
#include "host/PayloadReader.h"
#include "host/RecentPlacesMenu.h"
#include "host/SettingsStorage.h"
#include "host/SlideOutHold.h"
#include "host/SpokenForecast.h"
#include "host/TrayClickFilter.h"
#include "host/TrayPictures.h"
#include "host/TrayTexts.h"
#include "host/UsagePing.h"
#include "host/UsagePingSender.h"
#include "host/WakeRefresh.h"
#include "host/week/WeekWindowKeeper.h"
#include "platform/Announcer.h"
#include "platform/FreedMemory.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/PlayerControl.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "platform/WindowManager.h"
#include "settings/DialogChoice.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace host {
namespace {

constexpr int kDefaultUpdateMinutes = 10;

int minutesToMs(int minutes)
{
    return static_cast<int>(std::min<qint64>(qint64(minutes) * 60000, INT_MAX));
}

QString setting(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

TApp::TApp(HostServices services, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      Services(std::move(services)),
      Guard(Services.messages),
      HostSettings(Services.registry),
      flashControl(new platform::PlayerControl(
          Services.clock, Services.desktop, Services.http, Services.serviceUrl, this)),
      TimerShow(makeTimer("TimerShow", 1800000, true, &TApp::TimerShowTimer)),
      TimerHide(makeTimer("TimerHide", 10000, false, &TApp::TimerHideTimer)),
      TrayIcon(Services.trayIcon),
      TimerUpdate(makeTimer("TimerUpdate", 600000, true, &TApp::TimerUpdateTimer)),
      TimerHideAnim(makeTimer("TimerHideAnim", 10, false, &TApp::TimerHideAnimTimer)),
      TimerShowAnim(makeTimer("TimerShowAnim", 10, false, &TApp::TimerShowAnimTimer)),
      m_clicks(new TrayClickFilter(Services.clock, Services.desktop, this)),
      m_missingTray(new MissingTray(Services.clock, Services.trayIcon, this)),
      m_hold(new SlideOutHold(*this)),
      m_announcer(new platform::Announcer(*this)),
      m_week(new WeekWindowKeeper(
          {Services.http, Services.clock, Services.serviceUrl}, HostSettings, this))
{
    setObjectName(QStringLiteral("App"));
    setWindowTitle(QStringLiteral("App"));
    setAccessibleName(SpokenForecast::windowName({}));
    resize(kClientWidth, kClientHeight);
    m_left = 521;
    move(521, 202);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(flashControl);
    connect(flashControl, &platform::PlayerControl::flashCall, this,
        [this](const QString &request) { Guard.run([&] { flashControlFlashCall(request); }); });

    TrayIcon.setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon.setPicture(0);
    connect(&TrayIcon, &platform::TrayIcon::clicked, m_clicks, &TrayClickFilter::press);
    connect(&TrayIcon, &platform::TrayIcon::doubleClicked, m_clicks, &TrayClickFilter::doubleClick);
    connect(m_clicks, &TrayClickFilter::singleClick, this, guarded(&TApp::CoolTrayIconClick));
    connect(m_missingTray, &MissingTray::gaveUp, this, guarded(&TApp::standInForTray));
    connect(m_hold, &SlideOutHold::released, this, guarded(&TApp::restartHideCountdown));
    if (Services.wake) {
        auto *wakeRefresh = new WakeRefresh(Services.clock, *Services.wake, this);
        connect(wakeRefresh, &WakeRefresh::due, this, guarded(&TApp::refreshAfterWake));
    }
    connect(&TrayIcon, &platform::TrayIcon::scrolled, this,
        [this](int notches) { Guard.run([&] { CoolTrayIconScroll(notches); }); });
    buildMenu();
}

TApp::~TApp()
{
    TrayIcon.setMenu(nullptr);
}

platform::Timer *TApp::makeTimer(
    const char *name, int intervalMs, bool enabled, void (TApp::*handler)())
{
    auto *timer = new platform::Timer(Services.clock, intervalMs, enabled, this);
    timer->setObjectName(QString::fromLatin1(name));
    connect(timer, &platform::Timer::timeout, this, guarded(handler));
    return timer;
}

void TApp::buildMenu()
{
    TntPopupMenu1 = new QMenu(this);
    TntPopupMenu1->setObjectName(QStringLiteral("TntPopupMenu1"));
    const auto addItem = [this](const char *name, const QString &caption, void (TApp::*handler)()) {
        QAction *item = TntPopupMenu1->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, guarded(handler));
        return item;
    };
    ShowItem
        = addItem("ShowItem", QStringLiteral("Показать прогноз"), &TApp::PopupMenuItemShowClick);
    WeekItem
        = addItem("WeekItem", QStringLiteral("Прогноз на неделю"), &TApp::PopupMenuItemWeekClick);
    RefreshItem
        = addItem("RefreshItem", QStringLiteral("Обновить"), &TApp::PopupMenuItemRefreshClick);
    m_places = new RecentPlacesMenu(
        HostSettings, Services.catalogue, *TntPopupMenu1, TntPopupMenu1->addSeparator());
    connect(m_places, &RecentPlacesMenu::chosen, this, [this](const settings::Place &place) {
        Guard.run([&] { PopupMenuItemPlaceClick(place); });
    });
    TemperatureItem = addItem("TemperatureItem", QStringLiteral("Температура в трее"),
        &TApp::PopupMenuItemTemperatureClick);
    TemperatureItem->setCheckable(true);
    TemperatureItem->setChecked(trayTemperatureOn());
    connect(TntPopupMenu1, &QMenu::aboutToShow, this,
        [this] { TemperatureItem->setChecked(trayTemperatureOn()); });
    N1 = addItem("N1", QStringLiteral("Настройки"), &TApp::PopupMenuItemSettingsClick);
    N2 = addItem("N2", QStringLiteral("Сайт программы"), &TApp::PopupMenuItemAboutClick);
    N3 = addItem("N3", QStringLiteral("Выход"), &TApp::PopupMenuItemExitClick);
    TrayIcon.setMenu(TntPopupMenu1);
}

std::function<void()> TApp::guarded(void (TApp::*handler)())
{
    return [this, handler] { Guard.run([this, handler] { (this->*handler)(); }); };
}

void TApp::FormCreate()
{
    Guard.run([this] {
        ClientId = UsagePing::drawClientId();
        ForecastItems.clear();
        runFirstRunLoop();
        if (m_ending)
            return;
        m_places->reload();
        SendUsagePing(QStringLiteral("Start"));
        TrayIcon.setHint(TrayTexts::waitingHint());
        ApplyUpdateInterval();
        flashControl->loadMovie(Services.movieLoader);
        m_left = geometryNow().parkedLeft();
        move(m_left, y());
        ApplyUpdateInterval();
        TrayIcon.setPicture(kRefreshTrayPicture);
        m_missingTray->start();
        qCDebug(lcHost) << "Start-up complete, view loaded:" << flashControl->hasMovie();
    });
}

void TApp::runFirstRunLoop()
{
    while (HostSettings.ReadInteger(setting("city")) < 0) {
        Services.messages.information(QStringLiteral("Выберите ваше местоположение"));
        if (m_ending)
            return;
        PopupMenuItemSettingsClick();
        SendUsagePing(QStringLiteral("Install"));
        if (m_ending)
            return;
        // Without a way to store the choice this loop could never end.
        if (HostSettings.ReadInteger(setting("city")) < 0 && !canStoreSettings(Services.registry)) {
            Services.messages.error(QStringLiteral(
                "Не удалось сохранить настройки. Программа Nimbolux будет закрыта."));
            endProgram(1);
            return;
        }
    }
}

PopupGeometry TApp::geometryNow() const
{
    const QRect screen = Services.desktop.screenArea();
    return PopupGeometry(workAreaClearOfPanel(Services.desktop.workArea(), screen,
                             TrayIcon.position(), platform::WindowManager::underXWayland()),
        screen, qtKnowsFrame() ? frameGeometry().size() : size().grownBy(m_expectedFrame));
}

bool TApp::qtKnowsFrame() const
{
    // Qt learns the frame a moment after mapping; under KWin it first reports
    // one smaller than the window.
    const QRect frame = frameGeometry();
    return frame != geometry() && frame.contains(geometry());
}

void TApp::Show()
{
    // Under XWayland only a window the compositor leaves alone keeps its
    // place and leaves the keyboard where it is: the frameless one.
    if (platform::WindowManager::underXWayland())
        makeFrameless();
    showAndSlideIn(false);
}

void TApp::makeFrameless()
{
    if (flashControl->transparencyAvailable() && !flashControl->makeParentTransparent())
        flashControl->setMakeParentTransparent(true);
}

void TApp::showAndSlideIn(bool activate)
{
    if (!isVisible()) {
        // A compositor that has gone since the last show: back to the frame.
        if (flashControl->makeParentTransparent() && !flashControl->transparencyAvailable())
            flashControl->setMakeParentTransparent(false);
        // Placed before it maps, frame and all, so the window manager has
        // nothing to place.
        platform::WindowManager::prepareToMap(*this);
        m_expectedFrame = platform::WindowManager::expectedFrame(*this);
        placeAt(m_left);
        setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        // Some managers (xfwm4) focus every new window that accepts focus.
        setWindowFlag(Qt::WindowDoesNotAcceptFocus, !activate);
        show();
    }
    raise();
    if (activate)
        activateWindow();
    TimerHide->setEnabled(true);
    TimerHideAnim->setEnabled(false);
    TimerShowAnim->setEnabled(true);
    placeAt(m_left);
}

void TApp::placeAt(int left)
{
    m_left = left;
    const QPoint frameTopLeft(left, ShownTop());
    // A framed window the manager holds is moved as a pager moves it: KWin
    // keeps what a program moves itself inside the work area.
    if (isVisible() && !windowFlags().testFlag(Qt::FramelessWindowHint)) {
        platform::WindowManager::moveFrame(*this, QRect(frameTopLeft, geometryNow().windowSize()));
        return;
    }
    // Until Qt knows the frame, a move places the inside: it goes within the
    // frame the window manager announced.
    const QMargins unknown = qtKnowsFrame() ? QMargins() : m_expectedFrame;
    move(frameTopLeft + QPoint(unknown.left(), unknown.top()));
}

void TApp::standInForTray()
{
    const QString message =
        QStringLiteral("Область уведомлений не найдена: прогноз будет показываться в окне");
    qCWarning(lcHost).noquote() << message;
    std::printf("Nimbolux: %s\n", message.toUtf8().constData());
    std::fflush(stdout);
    Show();
}

void TApp::startSlideOut()
{
    // A slide-in still under way gives way: the two never run together.
    TimerShowAnim->setEnabled(false);
    TimerHideAnim->setEnabled(true);
}

void TApp::restartHideCountdown()
{
    if (!isVisible() || TimerHideAnim->isEnabled())
        return;
    TimerHide->setEnabled(false);
    TimerHide->setEnabled(true);
}

void TApp::ApplyUpdateInterval()
{
    int minutes = HostSettings.ReadInteger(setting("update"));
    if (minutes < 0) {
        HostSettings.WriteInteger(setting("update"), kDefaultUpdateMinutes);
        minutes = kDefaultUpdateMinutes;
    }
    TimerShow->setInterval(minutesToMs(minutes));
    if (ViewReady)
        TimerUpdateTimer();
}

void TApp::UpdateTrayIcon()
{
    const QString code = ForecastItems.size() >= 3 ? ForecastItems.at(0) : QStringLiteral("none");
    if (const auto picture = trayPictureFor(code))
        TrayIcon.setPicture(*picture);
    if (ForecastItems.size() >= 3) {
        // Demonstration data show no number in the tray: the picture alone.
        TrayTemperature
            = ForecastOrigin::fromItems(ForecastItems).recorded ? QString() : ForecastItems.at(1);
        showTrayTemperature();
    }
}

bool TApp::trayTemperatureOn()
{
    // Missing reads as -1: on, as it is by default.
    return HostSettings.ReadInteger(setting("trayTemperature")) != 0;
}

void TApp::showTrayTemperature()
{
    TrayIcon.setTemperature(trayTemperatureOn() ? TrayTemperature : QString());
}

void TApp::refreshTrayFromForecast()
{
    UpdateTrayIcon();
    refreshTrayHint();
}

// The summary and where it is from; below them, while no forecast can be
// fetched, that the one shown is not fresh.
void TApp::refreshTrayHint()
{
    const bool forecast = ForecastItems.size() >= 3;
    if (!forecast && !ForecastFailed)
        return;
    QStringList below {originLine()};
    if (ForecastFailed)
        below << TrayTexts::noConnection();
    below.removeAll(QString());
    TrayIcon.setHint(TrayTexts::hint(
        forecast ? TrayTexts::summary(ForecastItems) : TrayTexts::waitingHint(),
        below.join(QLatin1Char('\n'))));
}

QString TApp::originLine() const
{
    return ForecastOrigin::fromItems(ForecastItems).line(Services.clock.now());
}

void TApp::SendUsagePing(const QString &event)
{
    const UsagePing ping {Services.analyticsHost, Services.analyticsProperty, ClientId};
    Services.pings.send(ping.address(event));
}

void TApp::TimerShowTimer()
{
    const QString summary = TrayTexts::summary(ForecastItems);
    // Without a tray there is no balloon, and the window is all the user has.
    const int mode = m_missingTray->standingIn() ? 0 : HostSettings.ReadInteger(setting("window"));
    switch (mode) {
    case 0:
        Show();
        // Heard also where the keyboard stays with another program.
        if (ForecastItems.size() >= 3)
            m_announcer->announce(SpokenForecast::summary(ForecastItems));
        break;
    case 1:
        TrayIcon.showBalloon(TrayTexts::balloonTitle(),
            TrayTexts::balloonText(summary, originLine()), TrayTexts::kBalloonSeconds);
        break;
    default:
        break;
    }
    if (ForecastItems.size() >= 3)
        refreshTrayFromForecast();
}

void TApp::TimerHideTimer()
{
    // Held: it looks again in 10 s, and counts anew once the hold ends.
    if (m_hold->held())
        return;
    TimerHide->setEnabled(false);
    startSlideOut();
}

void TApp::TimerUpdateTimer()
{
    // Before the view is loaded (a first-run dialog still open) there is no
    // one to restart; the call would only fail.
    if (!flashControl->hasMovie()) {
        qCDebug(lcHost) << "No view to restart yet";
        return;
    }
    flashControl->callFunction(appInitRequest(HostSettings.ReadInteger(setting("city"))));
}

void TApp::TimerHideAnimTimer()
{
    const auto next = isVisible() ? geometryNow().slideOutStep(m_left) : std::nullopt;
    if (next) {
        placeAt(*next);
        return;
    }
    TimerHideAnim->setEnabled(false);
    hide();
}

void TApp::TimerShowAnimTimer()
{
    const PopupGeometry geometry = geometryNow();
    if (const auto next = geometry.slideInStep(m_left)) {
        placeAt(*next);
        return;
    }
    TimerShowAnim->setEnabled(false);
    placeAt(geometry.shownLeft());
    flashControl->update();
}

void TApp::CoolTrayIconClick()
{
    qCDebug(lcHost) << "Tray click; the window is" << (isVisible() ? "shown" : "hidden");
    if (isVisible()) {
        if (!TimerHideAnim->isEnabled()) {
            startSlideOut();
            return;
        }
        showAndSlideIn(true);
        SendUsagePing(QStringLiteral("ShowManually"));
        return;
    }
    showHidden();
}

void TApp::showHidden()
{
    makeFrameless();
    // The user asked for it: the window may take the keyboard.
    showAndSlideIn(true);
}

void TApp::PopupMenuItemShowClick()
{
    // For panels whose click opens the menu: the forecast is shown as a click
    // on the hidden window shows it, and counted as shown by hand.
    showHidden();
    SendUsagePing(QStringLiteral("ShowManually"));
}

void TApp::PopupMenuItemWeekClick()
{
    m_week->open();
}

void TApp::PopupMenuItemRefreshClick()
{
    if (!flashControl->hasMovie())
        return;
    flashControl->callFunction(refreshRequest());
}

void TApp::refreshAfterWake()
{
    PopupMenuItemRefreshClick();
    TimerUpdate->setEnabled(false);
    TimerUpdate->setEnabled(true);
}

void TApp::PopupMenuItemTemperatureClick()
{
    HostSettings.WriteInteger(setting("trayTemperature"), TemperatureItem->isChecked() ? 1 : 0);
    showTrayTemperature();
}

void TApp::PopupMenuItemPlaceClick(const settings::Place &place)
{
    HostSettings.WriteIntegers(settings::DialogChoice::confirmedWith(place, HostSettings));
    m_places->checkCurrent();
    ApplyUpdateInterval();
    m_week->placeChanged();
}

void TApp::CoolTrayIconScroll(int notches)
{
    // Turning the wheel away from the user goes up the list, to newer places.
    if (const auto place = m_places->stepped(-notches))
        PopupMenuItemPlaceClick(*place);
}

void TApp::PopupMenuItemSettingsClick()
{
    // Creating the dialog may show an error box, whose loop lets the menu be
    // used again: the dialog counts as open from here.
    if (m_settingsOpen)
        return;
    m_settingsOpen = true;
    // Whatever happens while the dialog is created, runs or is released, the
    // menu item must be able to open it again.
    const auto release = qScopeGuard([this] {
        FormSettings.reset();
        m_settingsOpen = false;
    });
    FormSettings = Services.settingsDialogs ? Services.settingsDialogs() : nullptr;
    if (!FormSettings)
        return;
    qCDebug(lcHost) << "Settings dialog open";
    if (FormSettings->run() && HostSettings.ReadInteger(setting("city")) >= 0) {
        m_places->cityConfirmed();
        ApplyUpdateInterval();
        m_week->placeChanged();
    }
}

void TApp::PopupMenuItemAboutClick()
{
    Services.desktop.openUrl(QUrl(Services.serviceUrl + QStringLiteral("weather/")));
}

void TApp::PopupMenuItemExitClick()
{
    endProgram(0);
}

void TApp::endProgram(int exitCode)
{
    m_ending = true;
    m_exitCode = exitCode;
    emit endRequested(exitCode);
}

void TApp::closeEvent(QCloseEvent *event)
{
    // The framed window's close button only sends it away; "Выход" ends.
    event->ignore();
    Guard.run([this] { startSlideOut(); });
}

void TApp::keyPressEvent(QKeyEvent *event)
{
    // The keyboard's way out, framed or not: the window slides out.
    if (event->key() != Qt::Key_Escape && !event->matches(QKeySequence::Close))
        return QWidget::keyPressEvent(event);
    Guard.run([this] { startSlideOut(); });
}

void TApp::flashControlFlashCall(const QString &request)
{
    const BridgeCall call = BridgeCall::parse(request);
    switch (call.kind) {
    case BridgeCall::Kind::Init:
        ViewReady = true;
        flashControl->setReturnValue(initAnswer(HostSettings.ReadInteger(setting("city"))));
        break;
    case BridgeCall::Kind::Close:
        startSlideOut();
        break;
    case BridgeCall::Kind::Weather:
        ForecastItems = readPayloadItems(call.argument);
        ForecastFailed = false;
        setAccessibleName(SpokenForecast::windowName(ForecastItems));
        refreshTrayFromForecast();
        qCDebug(lcHost) << "Forecast shown in the tray";
        // What the start or this update freed (the catalogue's lines, the reply) leaves the heap.
        if (!isVisible())
            platform::returnFreedMemory();
        break;
    case BridgeCall::Kind::NoForecast:
        ForecastFailed = true;
        refreshTrayHint();
        break;
    case BridgeCall::Kind::Unknown:
        Services.messages.information(QStringLiteral("nothing: ") + request);
        break;
    }
}

} // namespace host
