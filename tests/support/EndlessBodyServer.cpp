/*
 * Runs a local HTTP server on its own thread that answers each request with a chunked body that
 * has no end. Once a request's header is complete, the reply starts, and each report of bytes
 * written refills the socket's queue until the client hangs up. Atomic-style counters record what
 * was queued and how many clients left.
 */
#include "EndlessBodyServer.h"

#include <QEventLoop>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {
namespace {

constexpr int kChunkBytes = 64 * 1024;
// Kept queued in the socket, so that the kernel's buffers never run dry.
constexpr qint64 kQueuedBytes = 4 * kChunkBytes;

// One chunk is its size in hex, the data and a line break: 65,536 is 10000 in hex, so 65,545 bytes
// in all. No zero-size chunk is ever sent, so the body does not finish.
const QByteArray &chunk()
{
    static const QByteArray bytes
        = QByteArray::number(kChunkBytes, 16) + "\r\n" + QByteArray(kChunkBytes, 'x') + "\r\n";
    return bytes;
}

} // namespace

EndlessBodyServer::EndlessBodyServer()
{
    // Lives on the constructor's stack and is used by the thread, so the constructor waits on it.
    // That wait also guarantees the port is set before url() can be called.
    QSemaphore listening;
    m_thread.reset(QThread::create([this, &listening] {
        // Created inside the thread, so that its signals and its sockets are served by the loop
        // below.
        QTcpServer server;
        // Port 0 lets the system choose a free one, which is read back afterwards.
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                const auto topUp = [this, socket] {
                    // From an empty queue this adds four chunks, 262,180 bytes, and stops at the
                    // 262,144 mark.
                    while (socket->state() == QAbstractSocket::ConnectedState
                        && socket->bytesToWrite() < kQueuedBytes) {
                        socket->write(chunk());
                        // Counts body bytes as they are queued, without chunk framing; the client
                        // may have received fewer.
                        m_sent += kChunkBytes;
                    }
                };
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, topUp] {
                    // A header can arrive in pieces, so they are gathered until the blank line
                    // shows up. The answered flag keeps later data from starting a second reply.
                    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
                    socket->setProperty("head", head);
                    if (!socket->property("answered").toBool() && head.contains("\r\n\r\n")) {
                        socket->setProperty("answered", true);
                        socket->write(
                            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                            "Transfer-Encoding: chunked\r\n\r\n");
                        topUp();
                    }
                });
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, topUp] {
                    if (socket->property("answered").toBool())
                        topUp();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    ++m_hangUps;
                    // Deletion is deferred because the socket is still emitting this signal.
                    socket->deleteLater();
                });
            }
        });
        listening.release();
        QEventLoop loop; // until quit()
        loop.exec();
    }));
    m_thread->start();
    listening.acquire();
}

EndlessBodyServer::~EndlessBodyServer()
{
    // The thread uses this object's members, so it must have finished before they are destroyed.
    m_thread->quit();
    m_thread->wait();
}

QUrl EndlessBodyServer::url(const QString &path) const
{
    // The path is appended straight after the port, so it needs its own leading slash.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port.load()).arg(path));
}

} // namespace testsupport
