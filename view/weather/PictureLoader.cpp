/*
 * Takes one picture from address to image: load starts the download, its loaded signal leads to
 * decoding, and a bad address, a failed download or a refused picture all end in fail, which logs
 * the reason and emits ioError without it.
 */
#include "view/weather/PictureLoader.h"

#include "platform/Desktop.h"
#include "view/LogAdapter.h"
#include "view/weather/PictureDecoder.h"

#include <QUrl>

namespace weather {

PictureLoader::PictureLoader(platform::HttpClient &http, platform::Clock &clock, QObject *parent)
    : QObject(parent),
      m_download(http, clock, MAX_BODY_BYTES)
{
    connect(&m_download, &SingleDownload::loaded, this, &PictureLoader::onLoaded);
    connect(&m_download, &SingleDownload::failed, this, &PictureLoader::fail);
}

void PictureLoader::load(const QUrl &url)
{
    // Comes before the address check, so a refused address also ends the earlier download.
    m_download.cancel();
    if (platform::isWebAddress(url))
        m_download.get(url);
    else
        fail(QStringLiteral("not a web address: ") + url.toDisplayString());
}

void PictureLoader::onLoaded(const QByteArray &body)
{
    auto decoded = PictureDecoder::decode(body);
    if (auto *picture = std::get_if<QImage>(&decoded))
        emit complete(*picture);
    else
        fail(std::get<QString>(decoded));
}

void PictureLoader::fail(const QString &reason)
{
    LogAdapter::debug(QStringLiteral("Banner picture: ") + reason);
    emit ioError();
}

} // namespace weather
