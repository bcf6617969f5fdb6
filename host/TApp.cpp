#include "host/TApp.h"

#include "host/BridgeCall.h"
#include "host/HostLogging.h"
#include "host/PayloadReader.h"
#include "host/SettingsStorage.h"
#include "host/TrayClickFilter.h"
#include "host/TrayPictures.h"
#include "host/TrayTexts.h"
#include "host/UsagePing.h"
#include "host/UsagePingSender.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/PlayerControl.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"

#include <QCloseEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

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
          Services.clock, Services.desktop, Services.network, Services.serviceUrl, this)),
      TimerShow(makeTimer("TimerShow", 1800000, true, &TApp::TimerShowTimer)),
      TimerHide(makeTimer("TimerHide", 10000, false, &TApp::TimerHideTimer)),
      TrayIcon(Services.trayIcon),
      TimerUpdate(makeTimer("TimerUpdate", 600000, true, &TApp::TimerUpdateTimer)),
      TimerHideAnim(makeTimer("TimerHideAnim", 10, false, &TApp::TimerHideAnimTimer)),
      TimerShowAnim(makeTimer("TimerShowAnim", 10, false, &TApp::TimerShowAnimTimer)),
      m_clicks(new TrayClickFilter(Services.clock, Services.desktop, this))
{
    setObjectName(QStringLiteral("App"));
    setWindowTitle(QStringLiteral("App"));
    resize(kClientWidth, kClientHeight);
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
    RefreshItem
        = addItem("RefreshItem", QStringLiteral("Обновить"), &TApp::PopupMenuItemRefreshClick);
    TntPopupMenu1->addSeparator();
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
        SendUsagePing(QStringLiteral("Start"));
        TrayIcon.setHint(QStringLiteral("Прогноз погоды"));
        ApplyUpdateInterval();
        flashControl->loadMovie(Services.movieLoader);
        move(geometryNow().parkedLeft(), y());
        ApplyUpdateInterval();
        TrayIcon.setPicture(kRefreshTrayPicture);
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
    return PopupGeometry(Services.desktop.workArea(), frameGeometry().size());
}

void TApp::Show()
{
    show();
    raise();
    activateWindow();
    TimerHide->setEnabled(true);
    TimerHideAnim->setEnabled(false);
    TimerShowAnim->setEnabled(true);
    move(x(), ShownTop());
}

void TApp::startSlideOut()
{
    // A slide-in still under way gives way: the two never run together.
    TimerShowAnim->setEnabled(false);
    TimerHideAnim->setEnabled(true);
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
        TrayTemperature = ForecastItems.at(1);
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
    if (ForecastItems.size() >= 3)
        TrayIcon.setHint(TrayTexts::hint(TrayTexts::summary(ForecastItems)));
}

void TApp::SendUsagePing(const QString &event)
{
    const UsagePing ping {Services.analyticsHost, Services.analyticsProperty, ClientId};
    Services.pings.send(ping.address(event));
}

void TApp::TimerShowTimer()
{
    const QString summary = TrayTexts::summary(ForecastItems);
    switch (HostSettings.ReadInteger(setting("window"))) {
    case 0:
        Show();
        break;
    case 1:
        TrayIcon.showBalloon(
            TrayTexts::balloonTitle(), TrayTexts::balloonText(summary), TrayTexts::kBalloonSeconds);
        break;
    default:
        break;
    }
    if (ForecastItems.size() >= 3)
        refreshTrayFromForecast();
}

void TApp::TimerHideTimer()
{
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
    const auto next = isVisible() ? geometryNow().slideOutStep(x()) : std::nullopt;
    if (next) {
        move(*next, y());
        return;
    }
    TimerHideAnim->setEnabled(false);
    hide();
}

void TApp::TimerShowAnimTimer()
{
    const PopupGeometry geometry = geometryNow();
    if (const auto next = geometry.slideInStep(x())) {
        move(*next, y());
        return;
    }
    TimerShowAnim->setEnabled(false);
    move(geometry.shownLeft(), y());
    flashControl->update();
}

void TApp::CoolTrayIconClick()
{
    if (isVisible()) {
        if (!TimerHideAnim->isEnabled()) {
            startSlideOut();
            return;
        }
        Show();
        SendUsagePing(QStringLiteral("ShowManually"));
        return;
    }
    showHidden();
}

void TApp::showHidden()
{
    if (flashControl->transparencyAvailable() && !flashControl->makeParentTransparent())
        flashControl->setMakeParentTransparent(true);
    Show();
}

void TApp::PopupMenuItemShowClick()
{
    // For panels whose click opens the menu: the forecast is shown as a click
    // on the hidden window shows it, and counted as shown by hand.
    showHidden();
    SendUsagePing(QStringLiteral("ShowManually"));
}

void TApp::PopupMenuItemRefreshClick()
{
    if (!flashControl->hasMovie())
        return;
    flashControl->callFunction(refreshRequest());
}

void TApp::PopupMenuItemTemperatureClick()
{
    HostSettings.WriteInteger(setting("trayTemperature"), TemperatureItem->isChecked() ? 1 : 0);
    showTrayTemperature();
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
    if (FormSettings->run() && HostSettings.ReadInteger(setting("city")) >= 0)
        ApplyUpdateInterval();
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
    PopupMenuItemExitClick();
    event->accept();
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
        refreshTrayFromForecast();
        break;
    case BridgeCall::Kind::Unknown:
        Services.messages.information(QStringLiteral("nothing: ") + request);
        break;
    }
}

} // namespace host
