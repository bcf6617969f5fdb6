/*
 * Hands over the first activation descriptor once; a later call finds the variables gone and
 * returns -1.
 */
#include "service/ActivationSocket.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace service {

int activationSocket()
{
    constexpr int kFirstDescriptor = 3;
    const char *pid = std::getenv("LISTEN_PID");
    const char *count = std::getenv("LISTEN_FDS");
    // Settled before unsetenv(), after which pid and count may no longer be valid.
    const bool ours = pid && count && std::to_string(::getpid()) == pid && std::atoi(count) >= 1;
    ::unsetenv("LISTEN_PID");
    ::unsetenv("LISTEN_FDS");
    ::unsetenv("LISTEN_FDNAMES");
    if (!ours)
        return -1;
    ::fcntl(kFirstDescriptor, F_SETFD, FD_CLOEXEC);
    return kFirstDescriptor;
}

} // namespace service
