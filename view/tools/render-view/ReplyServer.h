#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>

// Stands in for the forecast and banner services on 127.0.0.1: every GET of
// a known path gets its fixed body, any other a 404; one answer per connection.
class ReplyServer final : public QObject {
    Q_OBJECT
public:
    ReplyServer();

    bool isListening() const { return m_server.isListening(); }
    // http://127.0.0.1:<port>/
    QString baseUrl() const;
    void serve(const QByteArray &path, const QByteArray &contentType, const QByteArray &body);

private:
    struct Answer {
        QByteArray contentType;
        QByteArray body;
    };
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
};
