/*
 * Turns the command line into a request, performs it as a single GET and sorts the outcome into an
 * exit status. The body or the reason is stored before the signal goes out, so a slot connected to
 * it can read them at once.
 */
#include "fetch/FetchJob.h"

#include "fetch/BoundedBody.h"
#include "platform/Desktop.h"
#include "platform/FetchProtocol.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace fetch {

namespace protocol = platform::fetchprotocol;

std::optional<platform::HttpRequest> parseArguments(const QStringList &arguments)
{
    platform::HttpRequest request;
    bool capped = false;
    qsizetype at = 1; // past the program's name
    // Stops at the separator. For program, cap, "--", address it ends with at = 2 of 4 arguments,
    // so the check below finds exactly one argument after it; without a separator at equals the
    // size and the check fails.
    for (; at < arguments.size() && arguments[at] != u"--"; ++at) {
        const QString &option = arguments[at];
        if (option.startsWith(QLatin1String(protocol::kMaxBytesOption)))
            request.maxBodyBytes
                = option.mid(qstrlen(protocol::kMaxBytesOption)).toLongLong(&capped);
        else if (option == QLatin1String(protocol::kNoRedirectsOption))
            request.followRedirects = false;
        else
            return std::nullopt;
    }
    if (!capped || request.maxBodyBytes < 0 || at + 2 != arguments.size())
        return std::nullopt;
    request.url = QUrl(arguments[at + 1], QUrl::StrictMode);
    if (!platform::isWebAddress(request.url))
        return std::nullopt;
    return request;
}

FetchJob::FetchJob(QNetworkAccessManager &network, const platform::HttpRequest &request)
{
    QNetworkRequest networkRequest(request.url);
    // Qt follows redirects only to http and https, and never from https to http.
    if (!request.followRedirects)
        networkRequest.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = network.get(networkRequest);
    // Attached before control returns to the event loop, so the cap is in force before any data is
    // handled.
    BoundedBody *body = BoundedBody::attach(*reply, request.maxBodyBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, body] {
        // Deletion waits for the event loop, which keeps the reply and its child, the body, usable
        // in the rest of this handler.
        reply->deleteLater();
        // Tested first because an aborted reply also carries an error and would otherwise be
        // reported as a failed one.
        if (body->exceeded()) {
            m_reason = QStringLiteral("body over %1 bytes").arg(body->maxBytes());
            emit done(protocol::TooLarge);
        } else if (reply->error() == QNetworkReply::NoError) {
            m_body = body->takeBody();
            emit done(protocol::Delivered);
        } else {
            m_reason = reply->errorString();
            // A status code exists only if the server answered: a 404 gives ErrorStatus, a refused
            // connection NoAnswer.
            const bool answered
                = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
            emit done(answered ? protocol::ErrorStatus : protocol::NoAnswer);
        }
    });
}

} // namespace fetch
