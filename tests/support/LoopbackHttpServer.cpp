/*
 * Turns the bytes arriving on each accepted socket into a recorded request, looks its path up in
 * the route table, and either writes the reply at once or parks it with its socket until release.
 * The work runs from socket signals, so a request is answered only while the test spins its event
 * loop.
 */
#include "LoopbackHttpServer.h"

#include <algorithm>

namespace testsupport {

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port. It is saved because serverPort gives 0 once the
    // server is closed, while url and reopen still need it.
    m_server.listen(QHostAddress::LocalHost, 0);
    m_port = m_server.serverPort();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

bool LoopbackHttpServer::reopen()
{
    return m_server.listen(QHostAddress::LocalHost, m_port);
}

void LoopbackHttpServer::route(const QString &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

void LoopbackHttpServer::route(const QString &path, HttpResponse response)
{
    route(path, [response](const HttpRequest &) { return response; });
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    // A request may arrive in pieces, so the bytes so far stay on the socket and each call parses
    // them again from the start.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() < 2)
        return socket->disconnectFromHost();

    HttpRequest request;
    request.method = requestLine[0];
    request.url = QUrl::fromEncoded(requestLine[1]);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Trimming also removes the \r that splitting at \n leaves behind.
        if (colon > 0)
            request.headers.insert(
                lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the length of \r\n\r\n. With a content-length of 10 and 6 body bytes in, this waits
    // for the next readyRead.
    if (buffer.size() - headerEnd - 4 < length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("buffer", QByteArray());
    m_requests.append(request);

    const auto route = m_routes.constFind(request.url.path());
    // The handler runs on arrival even when its reply will be held.
    const HttpResponse response
        = route == m_routes.cend() ? HttpResponse {404, {}, "not found", false} : (*route)(request);
    if (response.held)
        m_held.append({socket, response});
    else
        send(socket, response);
}

int LoopbackHttpServer::openHeldCount() const
{
    // Entries of closed clients stay in m_held and are only left out of this count.
    return static_cast<int>(std::count_if(m_held.begin(), m_held.end(),
        [](const auto &held) { return held.first && held.first->state() == QAbstractSocket::ConnectedState; }));
}

void LoopbackHttpServer::release(int index)
{
    const auto held = m_held.takeAt(index);
    if (held.first)
        send(held.first, held.second);
}

void LoopbackHttpServer::send(QTcpSocket *socket, const HttpResponse &response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + response.body);
    socket->disconnectFromHost();
}

} // namespace testsupport
