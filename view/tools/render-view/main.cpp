// nimbolux-render-view: draws the forecast view as it stands after a forecast
// reply, at a given local time, into a PNG file.
//
//   nimbolux-render-view <reply.xml> <local date-time> <out.png> [scale]
//
// The date-time is ISO 8601 without a zone ("2026-12-16T14:30"); it is the
// moment the reply arrives. The scale (default 1) multiplies the 470 x 407
// picture.

#include "platform/VirtualClock.h"
#include "view/ForecastStage.h"
#include "view/StageSnapshot.h"
#include "view/weather/ForecastReply.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

namespace {

constexpr qint64 kMaxReplyBytes = 1 << 20;

int fail(const QString &message)
{
    QTextStream(stderr) << "nimbolux-render-view: " << message << '\n';
    return 1;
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
    const auto reply = weather::ForecastReply::parse(body);
    if (!reply)
        return fail(arguments[1] + QStringLiteral(": not a well-formed forecast reply"));

    const QDateTime moment = QDateTime::fromString(arguments[2], Qt::ISODate);
    if (!moment.isValid())
        return fail(QStringLiteral("not a local date-time: ") + arguments[2]);
    bool scaleOk = true;
    const double scale = arguments.size() == 5 ? arguments[4].toDouble(&scaleOk) : 1.0;
    if (!scaleOk || scale < 0.25 || scale > 8)
        return fail(QStringLiteral("the scale must be a number from 0.25 to 8"));

    platform::VirtualClock clock(QDateTime(moment.date(), moment.time(), Qt::LocalTime));
    view::ForecastStage stage(clock);
    stage.frames().setOnScreen(true);
    view::playReply(stage, *reply, clock);
    if (!view::renderStage(stage, scale).save(arguments[3], "PNG"))
        return fail(arguments[3] + QStringLiteral(": cannot write the picture"));
    return 0;
}
