#pragma once

#include "platform/HttpFetch.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <memory>

class QUrl;

namespace platform {
class Clock;
class HttpClient;
class SingleShot;
}

namespace weather {

// One GET at a time with a cap on the body and on its time. A new `get`
// replaces the one under way: that request is abandoned and its reply never
// lands. A request not done within DEADLINE_MS is abandoned and fails, however
// steadily its bytes trickle in.
class SingleDownload final : public QObject {
    Q_OBJECT
public:
    static constexpr int DEADLINE_MS = 30 * 1000;

    SingleDownload(platform::HttpClient &http, platform::Clock &clock, qint64 maxBodyBytes,
        QObject *parent = nullptr);
    ~SingleDownload() override;

    void get(const QUrl &url);
    // Abandons the request under way, if any, without a signal.
    void cancel();

signals:
    // The whole body of a successful reply.
    void loaded(const QByteArray &body);
    // No connection, an error status, a refused redirect, a body over the cap
    // or no whole reply within the deadline.
    void failed(const QString &reason);

private:
    void onFinished();
    void onDeadline();

    platform::HttpClient &m_http;
    const qint64 m_maxBodyBytes;
    QPointer<platform::HttpFetch> m_fetch;
    std::unique_ptr<platform::SingleShot> m_deadline;
};

} // namespace weather
