#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

namespace testsupport {

struct HttpRequest {
    QByteArray method;
    QUrl url; // path and query, relative to the server
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    // Held responses wait until the test releases them (slow or reordered replies).
    bool held = false;
};

// A real HTTP/1.1 server on 127.0.0.1 and a free port, running on the test's
// own event loop. Every connection gets one response and is then closed.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    LoopbackHttpServer();

    quint16 port() const { return m_port; }
    // http://127.0.0.1:<port><path>
    QUrl url(const QString &path = QStringLiteral("/")) const;
    QString baseUrl() const { return url().toString(); }

    // Answers requests whose path is `path`; unrouted paths get 404.
    void route(const QString &path, Handler handler);
    void route(const QString &path, HttpResponse response);

    const QList<HttpRequest> &requests() const { return m_requests; }
    int heldCount() const { return static_cast<int>(m_held.size()); }
    // Held responses whose client is still connected.
    int openHeldCount() const;
    // Sends the response held at `index` (in arrival order among those still held).
    void release(int index);
    // Stops listening; later connections are refused.
    void close() { m_server.close(); }
    // Listens again on the same port: a server that comes back.
    bool reopen();

private:
    void onReadyRead(QTcpSocket *socket);
    static void send(QTcpSocket *socket, const HttpResponse &response);

    QTcpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Handler> m_routes;
    QList<HttpRequest> m_requests;
    QList<QPair<QPointer<QTcpSocket>, HttpResponse>> m_held;
};

} // namespace testsupport
