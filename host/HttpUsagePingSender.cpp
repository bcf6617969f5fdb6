/*
 * Sends usage pings one after another through a queue. send appends an address, startNext fetches
 * the first one and starts the deadline, and onFinished, reached from the fetch or from the
 * deadline, takes the address off the queue, reports it and starts the next.
 */
#include "host/HttpUsagePingSender.h"

#include "host/HostLogging.h"
#include "platform/HttpClient.h"

namespace host {

HttpUsagePingSender::HttpUsagePingSender(
    platform::HttpClient &http, platform::Clock &clock, int timeoutMs, QObject *parent)
    : QObject(parent),
      m_http(http),
      m_deadline(clock,
          [this] {
              // Set before onFinished runs, which reads it to tell a timeout from another failure.
              m_timedOut = true;
              if (platform::HttpFetch *const fetch = m_fetch) {
                  fetch->abort();
                  onFinished();
              }
          }),
      m_timeoutMs(timeoutMs)
{ }

void HttpUsagePingSender::send(const QString &address)
{
    // The ping in flight stays in the list until it ends, so 16 means one under way and 15 behind
    // it.
    if (m_waiting.size() >= kMaxWaiting) {
        qCWarning(lcHost) << "Usage ping dropped, too many waiting:" << address;
        return;
    }
    m_waiting << address;
    if (!m_fetch)
        startNext();
}

void HttpUsagePingSender::startNext()
{
    if (m_waiting.isEmpty())
        return;
    const QUrl url(m_waiting.first());
    m_timedOut = false;
    m_fetch = m_http.get({url, kMaxAnswerBytes, false}, this);
    connect(m_fetch, &platform::HttpFetch::finished, this, &HttpUsagePingSender::onFinished);
    m_deadline.start(m_timeoutMs);
}

void HttpUsagePingSender::onFinished()
{
    m_deadline.stop();
    platform::HttpFetch *const fetch = m_fetch;
    m_fetch.clear();
    // deleteLater waits for the event loop, so the fetch can still be asked for its outcome below.
    fetch->deleteLater();
    const QString address = m_waiting.takeFirst();
    // Any answer from the server counts: the status is not the program's business.
    const bool delivered = fetch->answered() && !m_timedOut;
    if (!delivered)
        qCWarning(lcHost).noquote()
            << "Usage ping failed:" << address << "-"
            << (m_timedOut ? QStringLiteral("timed out") : fetch->errorString());
    emit finished(address, delivered);
    startNext();
}

} // namespace host
