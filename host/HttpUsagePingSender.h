#pragma once

#include "host/UsagePingSender.h"
#include "platform/HttpFetch.h"
#include "platform/SingleShot.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace platform {
class HttpClient;
}

namespace host {

// Sends pings as HTTP GET requests, one at a time and in order. Each exchange
// is cut off after a few seconds; a failure is logged and the next ping goes.
// The answer's body is never kept, and one larger than a few kilobytes is cut
// off: any HTTP status counts as delivered.
class HttpUsagePingSender final : public QObject, public UsagePingSender {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 5000;
    // Pings waiting beyond this are dropped: a dead analytics host must not
    // make the queue grow for as long as the program runs.
    static constexpr qsizetype kMaxWaiting = 16;
    // An answer body beyond this ends the exchange; a collector sends none.
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    HttpUsagePingSender(platform::HttpClient &http, platform::Clock &clock,
        int timeoutMs = kDefaultTimeoutMs, QObject *parent = nullptr);

    void send(const QString &address) override;
    bool isIdle() const { return !m_fetch && m_waiting.isEmpty(); }

signals:
    // One exchange has ended, delivered or not.
    void finished(const QString &address, bool delivered);

private:
    void startNext();
    void onFinished();

    platform::HttpClient &m_http;
    platform::SingleShot m_deadline;
    int m_timeoutMs;
    QStringList m_waiting;
    QPointer<platform::HttpFetch> m_fetch;
    bool m_timedOut = false;
};

} // namespace host
