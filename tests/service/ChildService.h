#pragma once

#include <QStringList>

#include <sys/types.h>

namespace servicetest {

// nimbolux-service as a child process over the test catalogue and the
// recordings, serving on a listening socket made here and handed in as
// systemd hands one in (descriptor 3, LISTEN_FDS, LISTEN_PID).
class ChildService {
public:
    explicit ChildService(const QStringList &arguments);
    // Stops the service (SIGTERM) and waits for it.
    ~ChildService();
    ChildService(const ChildService &) = delete;
    ChildService &operator=(const ChildService &) = delete;

    int port() const { return m_port; }
    // Ends the service as a crash would: SIGKILL, at once.
    void kill();

private:
    void end(int signal);

    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace servicetest
