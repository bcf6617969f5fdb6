#pragma once

#include <functional>
#include <memory>

namespace host {

// The settings dialog as the host uses it: created fresh each time, shown
// modally, released when it has closed.
class SettingsDialog {
public:
    virtual ~SettingsDialog() = default;
    // Shows the dialog and returns once it has closed: true after a save,
    // false when it was cancelled or closed otherwise.
    virtual bool run() = 0;
};

// Creates the dialog; nullptr when there is none to show.
using SettingsDialogFactory = std::function<std::unique_ptr<SettingsDialog>()>;

} // namespace host
