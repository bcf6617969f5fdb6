/*
 * Runs one request against a deadline timer. A reply, a deadline or a new get first stops the
 * timer and lets go of the current fetch; loaded or failed goes out last, so a slot may call get
 * at once.
 */
#include "view/weather/SingleDownload.h"

#include "platform/HttpClient.h"
#include "platform/SingleShot.h"

namespace weather {

SingleDownload::SingleDownload(
    platform::HttpClient &http, platform::Clock &clock, qint64 maxBodyBytes, QObject *parent)
    : QObject(parent),
      m_http(http),
      m_maxBodyBytes(maxBodyBytes),
      m_deadline(std::make_unique<platform::SingleShot>(clock, [this] { onDeadline(); }))
{ }

SingleDownload::~SingleDownload()
{
    cancel();
}

void SingleDownload::get(const QUrl &url)
{
    cancel();
    m_fetch = m_http.get({url, m_maxBodyBytes}, this);
    connect(m_fetch, &platform::HttpFetch::finished, this, &SingleDownload::onFinished);
    m_deadline->start(DEADLINE_MS);
}

void SingleDownload::cancel()
{
    m_deadline->stop();
    if (platform::HttpFetch *const fetch = m_fetch) {
        m_fetch.clear();
        fetch->abort();
        fetch->deleteLater();
    }
}

void SingleDownload::onFinished()
{
    m_deadline->stop();
    platform::HttpFetch *const fetch = m_fetch;
    m_fetch.clear();
    // The fetch is still emitting the signal that led here, so it must outlive this call; its
    // outcome and body are read below.
    fetch->deleteLater();
    if (fetch->outcome() == platform::HttpFetch::Outcome::Delivered)
        emit loaded(fetch->takeBody());
    else
        emit failed(fetch->errorString());
}

void SingleDownload::onDeadline()
{
    // Done before the signal, or a get started by a slot would be cancelled here.
    cancel();
    emit failed(QStringLiteral("no whole reply within %1 s").arg(DEADLINE_MS / 1000));
}

} // namespace weather
