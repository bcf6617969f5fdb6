/*
 * Forks and execs the service, then follows it by its process id: m_pid is above zero while a
 * child has yet to be reaped. isRunning() reaps as it polls, and start() and stop() both go
 * through it, so an ended child can be started again and is not signalled.
 */
#include "platform/ChildService.h"

#include "platform/SiblingProgram.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr int kStopGraceMs = 3000;

// Between fork and exec only async-signal-safe calls are allowed.
[[noreturn]] void execChild(pid_t parent, char *const *argv)
{
    // The kernel ties this to the thread that called fork, so start() belongs on a thread that
    // lives as long as the service should.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) // the program died before the line above
        _exit(0);
    // The signal mask survives exec; a SIGTERM blocked in the caller would stay blocked in the
    // service.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv);
    // Reached only when execv fails. start() may have returned true by then, so the failure shows
    // as isRunning() turning false.
    _exit(127);
}

} // namespace

ChildService::ChildService(QString program, QStringList arguments)
    : m_program(std::move(program)),
      m_arguments(std::move(arguments))
{ }

ChildService::~ChildService()
{
    stop();
}

QString ChildService::locate(const QString &executableFolder)
{
    return findSiblingProgram(
        executableFolder, {"nimbolux-service", "../service/nimbolux-service"});
}

bool ChildService::start()
{
    if (isRunning())
        return true;
    if (m_program.isEmpty())
        return false;
    // Built before the fork, since allocating memory is not async-signal-safe. argv points into
    // these buffers, so they must outlive it unchanged.
    std::vector<QByteArray> words {QFile::encodeName(m_program)};
    for (const QString &argument : m_arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        execChild(parent, argv.data());
    m_pid = pid;
    return pid > 0;
}

bool ChildService::isRunning()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    // Zero means the child still runs. Otherwise it is reaped or unknown, and its id must be
    // forgotten because the system may reuse it.
    if (waitpid(m_pid, &status, WNOHANG) == 0)
        return true;
    m_pid = -1;
    return false;
}

QString ChildService::description() const
{
    return QStringLiteral("%1 %2").arg(m_program, m_arguments.join(QLatin1Char(' ')));
}

void ChildService::stop()
{
    if (!isRunning())
        return;
    kill(m_pid, SIGTERM);
    const QDeadlineTimer grace(kStopGraceMs);
    // Blocks the calling thread, looking every 10 ms, until the child ends or the grace runs out.
    while (isRunning() && !grace.hasExpired())
        QThread::msleep(10);
    if (isRunning()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

} // namespace platform
