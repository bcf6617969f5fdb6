/*
 * Answers HTTP requests from a table of fixed bodies, driven by the event loop. The listening
 * socket passes each connection's bytes to `answer`, which keeps the request so far and an
 * answered mark as properties of the socket, so the server holds no per-connection state. A path
 * must be given to `serve` before it is asked for.
 */
#include "ReplyServer.h"

#include <QTcpSocket>

ReplyServer::ReplyServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString ReplyServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

void ReplyServer::serve(
    const QByteArray &path, const QByteArray &contentType, const QByteArray &body)
{
    m_answers.insert(path, {contentType, body});
}

void ReplyServer::answer(QTcpSocket *socket)
{
    // A request may arrive in several pieces; the reply waits for the blank line that ends the
    // headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    // The second word of the request line: "GET /banner.png?rnd=7 HTTP/1.1" leads to "/banner.png"
    // once the query is cut off.
    QByteArray path = request.left(request.indexOf('\n')).split(' ').value(1);
    path = path.left(path.contains('?') ? path.indexOf('?') : path.size());
    const auto found = m_answers.constFind(path);
    const Answer answer = found == m_answers.cend() ? Answer {"text/plain", "not found"} : *found;
    socket->write((found == m_answers.cend() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK")
        + QByteArray("\r\nContent-Type: ") + answer.contentType + "\r\nContent-Length: "
        + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
    socket->disconnectFromHost();
}
