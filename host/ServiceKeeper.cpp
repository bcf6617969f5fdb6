/*
 * Asks the probe first and starts something only when it fails. ensure() blocks its thread at
 * start-up, trying the starters in order under one shared deadline; afterwards the timer calls
 * look(), which starts a replacement without waiting for it to answer.
 */
#include "host/ServiceKeeper.h"

#include "host/HostLogging.h"
#include "platform/Timer.h"

#include <QDeadlineTimer>
#include <QThread>

namespace host {
namespace {

constexpr int kWatchIntervalMs = 60 * 1000;
constexpr int kPollMs = 20;

} // namespace

ServiceKeeper::ServiceKeeper(platform::Clock &clock, Probe answers, Starters starters)
    : m_answers(std::move(answers)),
      m_starters(std::move(starters)),
      m_watch(std::make_unique<platform::Timer>(clock, kWatchIntervalMs, true))
{
    QObject::connect(m_watch.get(), &platform::Timer::timeout, [this] { look(); });
}

// Defined here because the header only declares platform::Timer, and unique_ptr needs the full
// type to delete it.
ServiceKeeper::~ServiceKeeper() = default;

bool ServiceKeeper::ensure(std::chrono::milliseconds limit)
{
    if (m_answers()) {
        qCDebug(lcHost) << "A forecast service answers already";
        return true;
    }
    const QDeadlineTimer deadline(limit);
    for (const auto &starter : m_starters) {
        if (!starter->start())
            continue;
        qCInfo(lcHost).noquote() << "Forecast service started:" << starter->description();
        // A started service ending at once usually found its port taken:
        // whoever took it may be answering now.
        while (!m_answers() && starter->isRunning() && !deadline.hasExpired())
            QThread::msleep(kPollMs);
        // Asked once more, since the loop also ends when the starter has stopped or time is up. A
        // starter that ended without an answer gives way to the next.
        if (m_answers())
            return true;
        if (deadline.hasExpired())
            break;
    }
    qCWarning(lcHost) << "No forecast service answers, and none could be started";
    return false;
}

void ServiceKeeper::look()
{
    if (m_answers())
        return;
    for (const auto &starter : m_starters) {
        if (starter->start()) {
            qCInfo(lcHost).noquote() << "Forecast service gone; started:" << starter->description();
            return;
        }
    }
}

} // namespace host
