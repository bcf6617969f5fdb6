#pragma once

#include "host/SettingsDialog.h"

namespace platform {
class Autostart;
class MessageBox;
class Registry;
} // namespace platform

namespace host {

// Creates the real settings dialog, TFormSettings, each time one is asked for.
SettingsDialogFactory formSettingsFactory(
    platform::Registry &registry, platform::Autostart &autostart, platform::MessageBox &messages);

} // namespace host
