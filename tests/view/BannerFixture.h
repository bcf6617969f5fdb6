#pragma once

#include "FakeExternal.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "TestHttp.h"
#include "platform/Desktop.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"
#include "view/weather/Banner.h"
#include "view/weather/BannerStripView.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <map>
#include <memory>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The drawn strip as the banner drives it: visibility per element, the
// pictures it was given and every call, as "<virtual ms> <call>".
class RecordingStrip final : public weather::BannerStripView {
public:
    explicit RecordingStrip(const platform::VirtualClock &clock) : m_clock(clock)
    {
        // Everything shown, so that the banner's set-up has to decide.
        for (const auto &[element, name] : kNames)
            m_visible[element] = true;
    }

    void setElementVisible(Element element, bool visible) override
    {
        m_visible[element] = visible;
        record((visible ? QStringLiteral("show ") : QStringLiteral("hide ")) + kNames.at(element));
    }
    bool isElementVisible(Element element) const override { return m_visible.at(element); }
    void showPicture(const QImage &picture) override
    {
        pictures << picture;
        record(QStringLiteral("showPicture"));
    }
    void fadeInUpdate() override { record(QStringLiteral("fadeInUpdate")); }
    void setClickHandler(weather::ClickHandler handler) override { m_click = std::move(handler); }

    // A click reaches the handler only while the click area is shown.
    void click()
    {
        if (isElementVisible(Element::Click) && m_click)
            m_click();
    }
    bool hasClickHandler() const { return bool(m_click); }
    // The visible elements, in draw order: "container loading fault update click".
    QString shown() const
    {
        QStringList names;
        for (const auto &[element, name] : kNames)
            if (m_visible.at(element))
                names << name;
        return names.join(QLatin1Char(' '));
    }
    // The calls that mention `part`.
    QStringList callsWith(const QString &part) const { return calls.filter(part); }

    QList<QImage> pictures;
    QStringList calls;

private:
    void record(const QString &what)
    {
        calls << QStringLiteral("%1 %2").arg(m_clock.elapsedMs()).arg(what);
    }

    inline static const std::map<Element, QString> kNames {
        {Element::Container, QStringLiteral("container")},
        {Element::Loading, QStringLiteral("loading")},
        {Element::Fault, QStringLiteral("fault")},
        {Element::Update, QStringLiteral("update")},
        {Element::Click, QStringLiteral("click")},
    };
    const platform::VirtualClock &m_clock;
    std::map<Element, bool> m_visible;
    weather::ClickHandler m_click;
};

// A desktop that records every address it is asked to open, web page or not.
class RecordingDesktop final : public platform::Desktop {
public:
    QRect workArea() const override { return {0, 0, 1920, 1040}; }
    bool openUrl(const QUrl &url) override
    {
        asked << url;
        return platform::isWebAddress(url);
    }
    int doubleClickIntervalMs() const override { return 400; }

    QList<QUrl> asked;
};

// A picture file of one colour.
inline QByteArray pictureFile(QSize size, QColor colour, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

inline testsupport::HttpResponse servedPicture(
    const QByteArray &file, const QByteArray &type = "image/png")
{
    return {200, type, file, false};
}

class BannerFixture {
protected:
    static inline const QString kEndpoint = QStringLiteral("/weather/api/banner.php");

    void serveBanner(const QString &text, bool held = false)
    {
        server.route(kEndpoint,
            testsupport::HttpResponse {200, "text/plain; charset=utf-8", text.toUtf8(), held});
    }
    // Routes a one-colour PNG of the strip's size; returns its address.
    QString servePicture(const QString &path, QColor colour = Qt::red)
    {
        server.route(path, servedPicture(pictureFile({468, 60}, colour)));
        return server.url(path).toString();
    }
    // Waits until the banner has finished loading, one way or the other.
    bool settled()
    {
        return QTest::qWaitFor([this] { return !strip.isElementVisible(Element::Loading); }, 5000);
    }
    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const auto &request : server.requests())
            paths << request.url.path();
        return paths;
    }

    using Element = weather::BannerStripView::Element;

    platform::VirtualClock clock;
    RecordingDesktop desktop;
    testsupport::LoopbackHttpServer server;
    platform::HttpClient http {testsupport::fetchProgram()};
    FakeExternal external;
    platform::MovieContext context {external, clock, desktop, http, server.baseUrl()};
    RecordingStrip strip {clock};
    std::unique_ptr<weather::Banner> banner = std::make_unique<weather::Banner>(strip, context);
};
