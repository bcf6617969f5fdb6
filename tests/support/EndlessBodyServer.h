#pragma once

#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>

namespace testsupport {

// An HTTP/1.1 server on 127.0.0.1 that answers every request with status 200
// and an endless chunked body, as fast as the client takes it, until the
// client hangs up. It runs on a thread of its own, so that it keeps sending
// while the test's thread is busy.
class EndlessBodyServer {
public:
    EndlessBodyServer();
    ~EndlessBodyServer();
    EndlessBodyServer(const EndlessBodyServer &) = delete;
    EndlessBodyServer &operator=(const EndlessBodyServer &) = delete;

    // http://127.0.0.1:<port><path>
    QUrl url(const QString &path = QStringLiteral("/")) const;
    QString baseUrl() const { return url().toString(); }
    // Body bytes handed to the network so far, over every connection.
    qint64 bytesSent() const { return m_sent; }
    // Connections the client has closed.
    int hangUps() const { return m_hangUps; }

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<int> m_port {0};
    std::atomic<qint64> m_sent {0};
    std::atomic<int> m_hangUps {0};
};

} // namespace testsupport
