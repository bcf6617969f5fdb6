#pragma once

#include "view/weather/SingleDownload.h"

#include <QImage>
#include <QObject>

class QUrl;

namespace platform {
class HttpClient;
}

namespace weather {

// Fetches and decodes one picture at a time from an http or https address.
// A new `load` replaces the one under way, whose picture never lands.
class PictureLoader final : public QObject {
    Q_OBJECT
public:
    // Larger files are not pictures for a 468 x 60 strip.
    static constexpr qint64 MAX_BODY_BYTES = 4 << 20;

    PictureLoader(platform::HttpClient &http, platform::Clock &clock, QObject *parent = nullptr);

    // Any other address fails at once, within the call.
    void load(const QUrl &url);

signals:
    void complete(const QImage &picture);
    // The picture could not be fetched or is no acceptable picture.
    void ioError();

private:
    void onLoaded(const QByteArray &body);
    void fail(const QString &reason);

    SingleDownload m_download;
};

} // namespace weather
