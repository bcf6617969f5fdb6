#pragma once

#include "platform/ServiceStarter.h"

#include <QStringList>

#include <sys/types.h>

namespace platform {

// The service as a child of this program. It ends with the program: stopped
// when this object goes, and sent SIGTERM by the kernel should the program
// die first, so no service outlives it.
class ChildService final : public ServiceStarter {
public:
    ChildService(QString program, QStringList arguments);
    ~ChildService() override;

    // The service executable installed beside <folder>, or built beside it in
    // a build tree (<folder>/../service); empty when there is none.
    static QString locate(const QString &executableFolder);

    bool start() override;
    bool isRunning() override;
    QString description() const override;
    // SIGTERM, then SIGKILL when it has not ended within three seconds.
    void stop();
    pid_t pid() const { return m_pid; }

private:
    QString m_program;
    QStringList m_arguments;
    pid_t m_pid = -1;
};

} // namespace platform
