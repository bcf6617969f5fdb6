/*
 * Starts the service binary as a child process on a socket that is already listening, and ends it
 * by signal. The constructor opens the socket, prepares arguments and environment, then forks; the
 * child becomes a shell, which replaces itself with the service. Both ways of stopping go through
 * end, which also waits for the process.
 */
#include "ChildService.h"

#include "ServiceTestSupport.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace servicetest {
namespace {

// A listening socket on a free loopback port; its port in `port`.
int listeningSocket(int *port)
{
    // The port is left at zero, so the system picks a free one, and getsockname then reads it
    // back. The caller has to close the returned descriptor.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(socket, SOMAXCONN) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        ADD_FAILURE() << "no listening socket";
    *port = ntohs(address.sin_port);
    return socket;
}

} // namespace

ChildService::ChildService(const QStringList &arguments)
{
    // The socket listens before the fork, so a client may connect at once: its connection queues
    // until the service accepts it.
    const int socket = listeningSocket(&m_port);
    // The shell names its own process id, which exec keeps for the service.
    std::vector<std::string> argv {"/bin/sh", "-c", "LISTEN_PID=$$ exec \"$0\" \"$@\"",
        NIMBOLUX_SERVICE_BINARY, "--source", "recorded", "--data", fixture({}).toStdString()};
    for (const QString &argument : arguments)
        argv.push_back(argument.toStdString());
    // These pointers lead into the strings of argv, which must not grow or change from here on.
    std::vector<char *> pointers;
    for (std::string &argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    // LISTEN_PID is missing here because the child's id isn't known yet; the shell adds it.
    std::vector<std::string> environment {"LISTEN_FDS=1"};
    for (char **variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char *> environmentPointers;
    for (std::string &variable : environment)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);

    // Everything that allocates is done before the fork, which leaves the child only dup2, execve
    // and _exit.
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(socket, 3);
        ::execve("/bin/sh", pointers.data(), environmentPointers.data());
        ::_exit(127);
    }
    ::close(socket);
    EXPECT_GT(m_pid, 0);
}

ChildService::~ChildService()
{
    end(SIGTERM);
}

void ChildService::kill()
{
    end(SIGKILL);
}

void ChildService::end(int signal)
{
    // Covers a failed fork and a second call, such as the destructor's after kill. A pid of 0 or
    // -1 would send the signal to a whole group of processes.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, signal);
    // Waiting reaps the child, so no zombie stays behind and the process is gone when this
    // returns.
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

} // namespace servicetest
