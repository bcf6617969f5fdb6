/*
 * Builds the real services as locals of one function, hands them to the main window and runs the
 * event loop until the program is told to end. The single-instance check comes before the service
 * keeper, the registry and the tray icon are made, so a second start leaves with a message and
 * touches none of them. Services are declared in order of need: later ones take references to
 * earlier ones, and C++ destroys them in reverse, so the references stay valid to the end.
 */
#include "host/HostProgram.h"

#include "assets/AssetPaths.h"
#include "host/FormSettingsDialog.h"
#include "host/HostLogging.h"
#include "host/HttpUsagePingSender.h"
#include "host/LoggedMessageBox.h"
#include "host/ServiceLifecycle.h"
#include "host/TApp.h"
#include "platform/BuildConfig.h"
#include "platform/DBusNotifier.h"
#include "platform/DesktopEntry.h"
#include "platform/FileRegistry.h"
#include "platform/HttpClient.h"
#include "platform/QtDesktop.h"
#include "platform/RealClock.h"
#include "platform/SingleInstance.h"
#include "platform/SystemTrayIcon.h"
#include "platform/SystemWakeSignals.h"
#include "platform/WidgetMessageBox.h"
#include "platform/XdgAutostart.h"

#include <QApplication>
#include <QIcon>

namespace host {
namespace {

// On these two platforms a box would be seen by no one, so makeMessageBox turns to the logged
// kind.
bool hasScreenForBoxes()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

std::unique_ptr<platform::MessageBox> makeMessageBox()
{
    if (hasScreenForBoxes())
        return std::make_unique<platform::WidgetMessageBox>();
    return std::make_unique<LoggedMessageBox>();
}

} // namespace

int runHost(QApplication &application, const platform::MovieLoader &forecastView)
{
    // The application's title, which message boxes carry. It is not set as the
    // display name: that would be appended to the window's own caption "App".
    QCoreApplication::setApplicationName(QStringLiteral("Nimbolux"));
    QApplication::setWindowIcon(QIcon(assets::appIcon()));
    // The window hides and message boxes close all the time; only "Выход" ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // Made before the instance check, whose two refusals are reported through it.
    const auto messages = makeMessageBox();

    platform::SingleInstance instance;
    switch (instance.acquire()) {
    case platform::SingleInstance::Result::Acquired:
        break;
    case platform::SingleInstance::Result::HeldElsewhere:
        messages->information(QStringLiteral("Приложение Nimbolux уже запущено"));
        return 0;
    case platform::SingleInstance::Result::Failed:
        messages->error(QStringLiteral("Не удалось проверить, не запущено ли приложение Nimbolux: ")
            + instance.errorString());
        return 1;
    }
    qCDebug(lcHost) << "Running on the" << QGuiApplication::platformName() << "platform";

    platform::RealClock clock;
    // Before the view's first request; the service ends with the program.
    const auto serviceKeeper = keepForecastService(clock, platform::BuildConfig::serviceUrl());
    platform::FileRegistry registry(platform::FileRegistry::defaultPath());
    platform::XdgAutostart autostart(
        platform::XdgAutostart::defaultFolder(), QCoreApplication::applicationFilePath());
    platform::QtDesktop desktop;
    platform::DBusNotifier notifier(QDBusConnection::sessionBus(),
        QCoreApplication::applicationName(), QString::fromLatin1(platform::kDesktopEntry));
    platform::SystemTrayIcon trayIcon(notifier);
    platform::HttpClient http(
        platform::HttpClient::locateFetchProgram(QCoreApplication::applicationDirPath()));
    HttpUsagePingSender pings(http, clock);
    platform::SystemWakeSignals wake(QDBusConnection::systemBus());
    // The settings factory captures the registry, the autostart and the message box by reference,
    // so all three must outlive these services.
    HostServices services {clock, registry, *messages, desktop, trayIcon, http, pings,
        formSettingsFactory(registry, autostart, *messages), forecastView,
        platform::BuildConfig::serviceUrl(), platform::BuildConfig::analyticsHost(),
        platform::BuildConfig::analyticsProperty(), settings::CatalogueLocator::standard(), &wake};

    // Declared last, so it is destroyed while the services it was given still exist.
    TApp App(services);
    QObject::connect(&App, &TApp::endRequested, &application, &QCoreApplication::exit);
    App.FormCreate();
    // QCoreApplication::exit has no effect before the event loop runs, so an end requested during
    // FormCreate is caught here; exec would otherwise start and wait on.
    if (App.isEnding())
        return App.exitCode();
    return application.exec();
}

} // namespace host
