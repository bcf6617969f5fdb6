/*
 * Finds out whether a TCP port answers by resolving the host and trying its addresses in turn
 * until one connects; no data is sent. One deadline, begun before the lookup, is shared by the
 * attempts, so a later address gets only the time that is left. The loopback test stands apart and
 * reads the address text without a lookup.
 */
#include "platform/TcpProbe.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace platform {
namespace {

struct AddressListDeleter {
    void operator()(addrinfo *list) const { freeaddrinfo(list); }
};

bool connectsWithin(const addrinfo &address, const QDeadlineTimer &deadline)
{
    const int socketFd = ::socket(
        address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (socketFd < 0)
        return false;
    bool connected = ::connect(socketFd, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd watched {socketFd, POLLOUT, 0};
        int ready;
        // A signal can end poll() early with EINTR; asking the deadline again keeps interruptions
        // from stretching the wait.
        do
            ready = ::poll(&watched, 1, static_cast<int>(deadline.remainingTime()));
        while (ready < 0 && errno == EINTR);
        int error = 0;
        socklen_t length = sizeof error;
        // POLLOUT is also reported for a failed attempt, so SO_ERROR has to tell: it is 0 only
        // when the connection was made.
        connected = ready == 1 && ::getsockopt(socketFd, SOL_SOCKET, SO_ERROR, &error, &length) == 0
            && error == 0;
    }
    ::close(socketFd);
    return connected;
}

} // namespace

bool acceptsConnections(const QString &host, quint16 port, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(
            host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found)
        != 0)
        return false;
    const std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);
    for (const addrinfo *address = found; address && !deadline.hasExpired();
         address = address->ai_next) {
        if (connectsWithin(*address, deadline))
            return true;
    }
    return false;
}

bool isLoopbackAddress(const QString &address)
{
    const QByteArray text = address.toLatin1();
    in_addr v4 {};
    if (::inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    return ::inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace platform
