/*
 * Makes one HTTP GET per fetch over a client that lives as long as the source, and turns each
 * outcome into either a parsed forecast or a kind of failure with its reason. The body is gathered
 * piece by piece under a size and time limit, and only a complete answer with status 200 reaches
 * the parser.
 */
#include "service/OpenMeteoSource.h"

#include "service/LogText.h"
#include "service/OpenMeteoParser.h"
#include "service/OpenMeteoQuery.h"

#include <httplib.h>

namespace service {
namespace {

constexpr int kTooManyRequests = 429;

// The client is built from scheme, host and port alone; fetch() adds the endpoint's path to each
// request.
std::string originOf(const QUrl &url)
{
    return url
        .toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo
            | QUrl::StripTrailingSlash)
        .toStdString();
}

} // namespace

// The client reads the endpoint from m_settings, not from the moved-from parameter, so m_settings
// must stay declared before m_client.
OpenMeteoSource::OpenMeteoSource(Settings settings)
    : m_settings(std::move(settings)),
      m_client(std::make_unique<httplib::Client>(originOf(m_settings.endpoint)))
{
    const auto timeout = m_settings.timeout;
    m_client->set_connection_timeout(timeout);
    m_client->set_read_timeout(timeout);
    m_client->set_write_timeout(timeout);
    m_client->set_keep_alive(true);
    // A redirect is not followed: its 3xx status comes back and ends as Refused.
    m_client->set_follow_location(false);
    m_client->set_url_encode(false); // the query is built encoded
    m_client->set_default_headers({{"User-Agent", "nimbolux-service/1.7"}});
    m_client->enable_server_certificate_verification(true);
    if (!m_settings.caFile.isEmpty())
        m_client->set_ca_cert_path(m_settings.caFile.toStdString());
}

OpenMeteoSource::~OpenMeteoSource() = default;

FetchResult OpenMeteoSource::fetch(const City &city)
{
    QByteArray query = openMeteoQuery(city);
    if (!m_settings.apiKey.isEmpty())
        query += "&apikey=" + m_settings.apiKey;
    const std::string path
        = m_settings.endpoint.path(QUrl::FullyEncoded).toStdString() + "?" + query.toStdString();
    // The read timeout starts anew with each read, so a server sending a few bytes at a time would
    // never hit it; this deadline covers the whole answer.
    const auto deadline = std::chrono::steady_clock::now() + m_settings.timeout;
    std::string body;
    bool cutOff = false;
    const httplib::Result result = m_client->Get(path, [&](const char *data, size_t length) {
        // Checked before appending, so the body never grows past MAX_BYTES; returning false makes
        // the client abandon the transfer.
        cutOff = body.size() + length > OpenMeteoParser::MAX_BYTES
            || std::chrono::steady_clock::now() > deadline;
        if (!cutOff)
            body.append(data, length);
        return !cutOff;
    });
    using Failure = FetchResult::Failure;
    // Tested before the result, because an abandoned transfer also comes back as an error and
    // would otherwise be reported as Unreachable.
    if (cutOff)
        return FetchResult::failed(
            Failure::BadAnswer, QStringLiteral("answer too large or too slow"));
    if (!result)
        return FetchResult::failed(
            Failure::Unreachable, QString::fromStdString(httplib::to_string(result.error())));
    const QByteArray answer = QByteArray::fromStdString(body);
    if (result->status == kTooManyRequests)
        return FetchResult::failed(Failure::RateLimited, QStringLiteral("HTTP 429"));
    if (result->status != 200)
        return FetchResult::failed(Failure::Refused,
            QStringLiteral("HTTP %1: %2")
                .arg(result->status)
                .arg(LogText::quote(answer.left(200))));
    QString error;
    std::optional<Forecast> forecast = OpenMeteoParser::parse(answer, &error);
    if (!forecast)
        return FetchResult::failed(Failure::BadAnswer, error);
    return {std::move(forecast), Failure::None, {}};
}

} // namespace service
