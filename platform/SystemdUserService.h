#pragma once

#include "platform/ServiceStarter.h"

namespace platform {

// The service's socket unit in the user's own systemd instance: systemd
// listens at once and starts the service with the first request; both end
// with the user's session.
class SystemdUserService final : public ServiceStarter {
public:
    // runtimeFolder: XDG_RUNTIME_DIR, where a user instance keeps its socket.
    SystemdUserService(QString socketUnit, QString runtimeFolder);

    // "systemctl --user start <unit>", when a user instance runs.
    bool start() override;
    bool isRunning() override { return true; } // systemd restarts what fails
    QString description() const override;

private:
    QString m_unit;
    QString m_runtimeFolder;
};

} // namespace platform
