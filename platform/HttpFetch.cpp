/*
 * Runs the fetch program for one address, gathers its standard output as the body and turns its
 * exit code into an outcome. A refused request, a failed start, an oversized body and an exit all
 * end in finish, which lets only the first of them count. Until then m_outcome stays Pending, and
 * that value is what later steps test.
 */
#include "platform/HttpFetch.h"

#include "platform/Desktop.h"
#include "platform/FetchProtocol.h"

#include <QTimer>

#include <utility>

namespace platform {
namespace {

// The fetch program's reason is its last line of standard error; Qt's own
// warnings may come before it.
QString lastLine(const QByteArray &errors)
{
    constexpr qsizetype kMaxReasonBytes = 512;
    const QByteArray trimmed = errors.trimmed();
    // Without a line feed lastIndexOf gives -1, so the cut starts at 0 and the whole text is
    // taken.
    return QString::fromUtf8(trimmed.mid(trimmed.lastIndexOf('\n') + 1).left(kMaxReasonBytes));
}

} // namespace

HttpFetch::HttpFetch(const QString &fetchProgram, const HttpRequest &request, QObject *parent)
    : QObject(parent),
      m_maxBodyBytes(request.maxBodyBytes)
{
    QString refusal;
    if (!isWebAddress(request.url))
        refusal = QStringLiteral("not a web address: ") + request.url.toDisplayString();
    else if (fetchProgram.isEmpty())
        refusal = QStringLiteral("the fetch program nimbolux-fetch is not installed");
    if (!refusal.isEmpty()) {
        // After the caller has connected to the signal.
        QTimer::singleShot(0, this, [this, refusal] { finish(Outcome::NoAnswer, refusal); });
        return;
    }
    QStringList arguments {
        QLatin1String(fetchprotocol::kMaxBytesOption) + QString::number(request.maxBodyBytes)};
    if (!request.followRedirects)
        arguments << QLatin1String(fetchprotocol::kNoRedirectsOption);
    // By convention -- ends the options, so what follows is read as an address whatever it begins
    // with.
    arguments << QStringLiteral("--") << QString::fromLatin1(request.url.toEncoded());

    m_process.setStandardInputFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &HttpFetch::readBody);
    connect(&m_process, &QProcess::finished, this, &HttpFetch::onExited);
    // No finished signal follows a failed start, so it is reported here; a crash does come through
    // finished and is left to onExited.
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            QTimer::singleShot(0, this, [this] {
                finish(Outcome::NoAnswer,
                    QStringLiteral("cannot run the fetch program: ") + m_process.errorString());
            });
    });
    m_process.start(fetchProgram, arguments);
}

HttpFetch::~HttpFetch()
{
    abort();
}

bool HttpFetch::answered() const
{
    return m_outcome == Outcome::Delivered || m_outcome == Outcome::ErrorStatus
        || m_outcome == Outcome::TooLarge;
}

QByteArray HttpFetch::takeBody()
{
    return std::exchange(m_body, QByteArray());
}

void HttpFetch::abort()
{
    // Disconnected first, because waitForFinished can emit the process's signals and would bring
    // onExited back in here.
    m_process.disconnect(this);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void HttpFetch::readBody()
{
    // Output arrives in pieces, so the limit is checked on the running total: with a limit of 10,
    // pieces of 6 and 4 bytes pass and one more byte ends the request.
    m_body += m_process.readAllStandardOutput();
    if (m_body.size() > m_maxBodyBytes)
        finish(Outcome::TooLarge, QStringLiteral("body over %1 bytes").arg(m_maxBodyBytes));
}

void HttpFetch::onExited(int exitCode, QProcess::ExitStatus status)
{
    // Output may still be buffered at exit, and this last piece can itself pass the limit; the
    // outcome is then set already and the exit code no longer matters.
    readBody();
    if (m_outcome != Outcome::Pending)
        return;
    const QString reason = lastLine(m_process.readAllStandardError());
    if (status != QProcess::NormalExit) {
        finish(Outcome::NoAnswer, QStringLiteral("the fetch program ended abnormally"));
        return;
    }
    switch (exitCode) {
    case fetchprotocol::Delivered:
        finish(Outcome::Delivered, {});
        return;
    case fetchprotocol::ErrorStatus:
        finish(Outcome::ErrorStatus, reason);
        return;
    case fetchprotocol::TooLarge:
        finish(Outcome::TooLarge, reason);
        return;
    default:
        finish(Outcome::NoAnswer,
            reason.isEmpty() ? QStringLiteral("the fetch program failed (%1)").arg(exitCode)
                             : reason);
    }
}

void HttpFetch::finish(Outcome outcome, const QString &error)
{
    if (m_outcome != Outcome::Pending)
        return;
    abort();
    m_outcome = outcome;
    m_error = error;
    if (outcome != Outcome::Delivered)
        m_body = QByteArray();
    // Emitted last, so that handlers find outcome, error and body in their final state.
    emit finished();
}

} // namespace platform
