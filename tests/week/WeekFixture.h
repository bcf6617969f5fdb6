#pragma once

#include "LoopbackHttpServer.h"
#include "TestHttp.h"
#include "host/week/WeekWindow.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace weektest {

const QString kWeekPath = QStringLiteral("/weather/api/week.php");

// A file beside this one.
inline QString besideTests(const QString &name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(name);
}

inline QByteArray sampleReply()
{
    QFile file(besideTests(QStringLiteral("golden/week-reply.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline testsupport::HttpResponse xml(const QByteArray &body)
{
    return {200, "text/xml; charset=utf-8", body, false};
}

// A service on loopback that answers the week of any city with `reply`, and
// the clock at the sample reply's moment (Moscow's time here).
struct WeekService {
    WeekService() { server.route(kWeekPath, xml(sampleReply())); }
    host::WeekSource source() { return {http, clock, server.baseUrl()}; }
    // Until `window` shows something other than "Загрузка…".
    static bool settled(const QWidget &window)
    {
        return QTest::qWaitFor(
            [&] {
                return !window.findChild<QWidget *>(QStringLiteral("status"))->isVisible()
                    || window.findChild<QWidget *>(QStringLiteral("retry"))->isVisible();
            },
            5000);
    }

    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    platform::VirtualClock clock {QDateTime(QDate(2026, 12, 16), QTime(14, 30))};
};

} // namespace weektest
