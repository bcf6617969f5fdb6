// nimbolux-render-view: draws the forecast window as it stands after a
// forecast reply, at a given local time, into a PNG file.
//
//   nimbolux-render-view <reply.xml> <local date-time> <out.png> [scale]
//
// The date-time is ISO 8601 without a zone ("2026-12-16T14:30"); it is the
// moment the reply arrives. The scale (default 1) multiplies the 470 x 407
// picture. The view runs as in the program: in its player, asking a loopback
// stand-in of the services for the forecast and the banner (the default
// banner picture), on a clock that moves only when told. The picture is the
// player's own drawing once every fade has ended.

#include "ReplyServer.h"
#include "platform/Desktop.h"
#include "platform/HttpClient.h"
#include "platform/PlayerControl.h"
#include "platform/VirtualClock.h"
#include "view/ForecastMovie.h"
#include "view/ForecastStage.h"
#include "view/weather/DefaultBannerPicture.h"
#include "view/weather/ForecastReply.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QTextStream>

namespace {

constexpr qint64 kMaxReplyBytes = 1 << 20;
// Longer than the banner picture's fade, the longest in the view.
constexpr int kSettleMs = 2500;

int fail(const QString &message)
{
    QTextStream(stderr) << "nimbolux-render-view: " << message << '\n';
    return 1;
}

// A desktop that opens nothing: no one clicks a picture.
class NoDesktop final : public platform::Desktop {
public:
    QRect workArea() const override { return {0, 0, 1920, 1080}; }
    bool openUrl(const QUrl &) override { return false; }
    int doubleClickIntervalMs() const override { return 400; }
};

QByteArray defaultBannerPng()
{
    QGraphicsScene scene(0, 0, 468, 60);
    scene.addItem(new weather::DefaultBannerPicture(nullptr));
    QImage image(468, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&painter);
    painter.end();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data();
}

} // namespace

int main(int argc, char **argv)
{
    // A picture needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4 || arguments.size() > 5)
        return fail(QStringLiteral("usage: nimbolux-render-view <reply.xml> "
                                   "<local date-time> <out.png> [scale]"));

    QFile file(arguments[1]);
    if (!file.open(QIODevice::ReadOnly))
        return fail(arguments[1] + QStringLiteral(": ") + file.errorString());
    const QByteArray body = file.read(kMaxReplyBytes + 1);
    if (body.size() > kMaxReplyBytes)
        return fail(arguments[1] + QStringLiteral(": larger than a forecast reply can be"));
    QString refusal;
    if (!weather::ForecastReply::parse(body, &refusal))
        return fail(arguments[1] + QStringLiteral(": ") + refusal);

    const QDateTime moment = QDateTime::fromString(arguments[2], Qt::ISODate);
    if (!moment.isValid())
        return fail(QStringLiteral("not a local date-time: ") + arguments[2]);
    bool scaleOk = true;
    const double scale = arguments.size() == 5 ? arguments[4].toDouble(&scaleOk) : 1.0;
    if (!scaleOk || scale < 0.25 || scale > 8)
        return fail(QStringLiteral("the scale must be a number from 0.25 to 8"));

    ReplyServer services;
    if (!services.isListening())
        return fail(QStringLiteral("cannot listen on 127.0.0.1"));
    services.serve("/weather/api/index.php", "text/xml; charset=utf-8", body);
    services.serve("/weather/api/banner.php", "text/plain; charset=utf-8",
        (services.baseUrl() + QStringLiteral("banner.png")).toUtf8());
    services.serve("/banner.png", "image/png", defaultBannerPng());

    platform::VirtualClock clock(QDateTime(moment.date(), moment.time(), Qt::LocalTime));
    NoDesktop desktop;
    platform::HttpClient http(
        platform::HttpClient::locateFetchProgram(QCoreApplication::applicationDirPath()));
    int finished = 0; // the forecast, the banner reply and the banner picture
    QObject::connect(&http, &platform::HttpClient::requestEnded, [&finished] { ++finished; });
    platform::PlayerControl player(clock, desktop, http, services.baseUrl());
    player.resize(QSize(view::ForecastStage::WIDTH, view::ForecastStage::HEIGHT) * scale);
    player.show();
    // Without a host to answer "init", the view fetches its default city at once.
    player.loadMovie(view::createForecastMovie);

    QElapsedTimer waited;
    waited.start();
    while (finished < 3) {
        if (waited.elapsed() > 10000)
            return fail(QStringLiteral("the view did not fetch its forecast and banner"));
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    for (int passed = 0; passed < kSettleMs; passed += 10) {
        clock.advance(10);
        QApplication::processEvents();
    }
    if (!player.grab().save(arguments[3], "PNG"))
        return fail(arguments[3] + QStringLiteral(": cannot write the picture"));
    return 0;
}
