/*
 * Starts each GET as an HttpFetch and queues its end, so requestEnded comes from the event loop,
 * not from inside the fetch's own signal.
 */
#include "platform/HttpClient.h"

#include "platform/SiblingProgram.h"

#include <utility>

namespace platform {

HttpClient::HttpClient(QString fetchProgram, QObject *parent)
    : QObject(parent),
      m_fetchProgram(std::move(fetchProgram))
{ }

QString HttpClient::locateFetchProgram(const QString &executableFolder)
{
    return findSiblingProgram(executableFolder,
        {"nimbolux-fetch", "../fetch/nimbolux-fetch", "../libexec/nimbolux/nimbolux-fetch"});
}

HttpFetch *HttpClient::get(const HttpRequest &request, QObject *parent)
{
    auto *fetch = new HttpFetch(m_fetchProgram, request, parent);
    // The slot holds a copy of the address, since a handler may have deleted the fetch before the
    // queued call runs.
    connect(
        fetch, &HttpFetch::finished, this, [this, url = request.url] { emit requestEnded(url); },
        Qt::QueuedConnection);
    return fetch;
}

} // namespace platform
