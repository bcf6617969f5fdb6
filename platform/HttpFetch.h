#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QUrl>

namespace platform {

struct HttpRequest {
    QUrl url;
    // A body beyond this fails the request.
    qint64 maxBodyBytes = 0;
    bool followRedirects = true;
};

// One GET, run by the fetch program in a process of its own, so that the
// network stack (and its proxy and Kerberos libraries) is loaded only while a
// request is under way, never in the resident program. Emits `finished` once,
// never from within the constructor; the program is ended when this object is
// aborted or destroyed first.
class HttpFetch final : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Pending, Delivered, ErrorStatus, NoAnswer, TooLarge };

    HttpFetch(const QString &fetchProgram, const HttpRequest &request, QObject *parent = nullptr);
    ~HttpFetch() override;

    Outcome outcome() const { return m_outcome; }
    // Whether the server answered at all, whatever its status.
    bool answered() const;
    // The body of a delivered reply.
    QByteArray takeBody();
    QString errorString() const { return m_error; }
    // Ends the request without a signal.
    void abort();

signals:
    void finished();

private:
    void readBody();
    void onExited(int exitCode, QProcess::ExitStatus status);
    void finish(Outcome outcome, const QString &error);

    QProcess m_process;
    const qint64 m_maxBodyBytes;
    QByteArray m_body;
    Outcome m_outcome = Outcome::Pending;
    QString m_error;
};

} // namespace platform
