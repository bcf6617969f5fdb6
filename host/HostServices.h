#pragma once

#include "host/SettingsDialog.h"
#include "platform/Movie.h"
#include "settings/CatalogueLocator.h"

#include <QString>

namespace platform {
class Clock;
class Desktop;
class HttpClient;
class MessageBox;
class Registry;
class TrayIcon;
class WakeSignals;
} // namespace platform

namespace host {

class UsagePingSender;

// Everything the tray host needs from outside, handed over in one piece; the
// program passes the real services, tests pass fakes.
struct HostServices {
    platform::Clock &clock;
    platform::Registry &registry;
    platform::MessageBox &messages;
    platform::Desktop &desktop;
    platform::TrayIcon &trayIcon;
    platform::HttpClient &http;
    UsagePingSender &pings;
    SettingsDialogFactory settingsDialogs;
    platform::MovieLoader movieLoader;
    QString serviceUrl;
    QString analyticsHost;
    QString analyticsProperty;
    // Where the recent places' cities are looked up.
    settings::CatalogueLocator catalogue = settings::CatalogueLocator::standard();
    // Resume and network-return signals; none leaves the forecast to the update timer.
    platform::WakeSignals *wake = nullptr;
};

} // namespace host
