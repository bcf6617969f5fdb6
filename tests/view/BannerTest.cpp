/*
 * Drives a banner with a recording strip and desktop and a loopback server, and checks what it
 * shows, logs and opens. A test first routes the banner reply, a picture address optionally
 * followed by "|" and a link, then calls refresh() and waits in settled() until the loading
 * element is hidden. Only then are the visible elements, the delivered pictures and the addresses
 * passed to the desktop compared. Parameterised suites cover the reply's fields, failures of the
 * reply and failures of the picture.
 */
#include "BannerFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using testsupport::HttpResponse;

namespace {

const QString kLink = QStringLiteral("http://ads.example/page");

class BannerTest : public testing::Test, public BannerFixture { };

TEST_F(BannerTest, SetUpLeavesTheDefaultStateAndASecondBannerNoClickHandler)
{
    // The recording strip starts with all five elements shown, so the three missing here were
    // hidden by the banner's constructor.
    EXPECT_EQ(strip.shown(), QStringLiteral("container click"));
    EXPECT_TRUE(strip.pictures.isEmpty());
    // Construction alone sends nothing; the first request needs a refresh().
    EXPECT_TRUE(server.requests().isEmpty());

    // The click area is shown, so the click does reach the handler, which has no address to open
    // yet.
    strip.click(); // before any data or notice
    EXPECT_TRUE(desktop.asked.isEmpty());

    // The strip outlives the banner, so a handler left behind could call into a destroyed object.
    banner.reset();
    EXPECT_FALSE(strip.hasClickHandler());
}

TEST_F(BannerTest, EveryRefreshIsAGetWithOnlyAFreshRandomNumber)
{
    serveBanner(servePicture(QStringLiteral("/a.png")) + QStringLiteral("|") + kLink);
    for (int i = 0; i < 3; ++i) {
        banner->refresh();
        // The old picture's container is hidden as soon as loading starts, while the click area
        // keeps its state.
        EXPECT_EQ(strip.shown(), QStringLiteral("loading click"));
        ASSERT_TRUE(settled());
    }
    QStringList banners;
    for (const auto &request : server.requests()) {
        // The picture downloads are in the same request list and are skipped.
        if (request.url.path() != kEndpoint)
            continue;
        EXPECT_EQ(request.method, "GET");
        const auto items = QUrlQuery(request.url).queryItems();
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.first().first, QStringLiteral("rnd"));
        bool whole = false;
        const int rnd = items.first().second.toInt(&whole);
        // The flag is true only if the whole text is an integer, so a value such as "12x" fails
        // even though a number was returned.
        EXPECT_TRUE(whole && rnd >= 0 && rnd <= 99999) << rnd;
        banners << items.first().second;
    }
    // Random numbers may coincide, so the values are counted and not compared with each other.
    EXPECT_EQ(banners.size(), 3);
}

struct FieldsCase {
    const char *name;
    QString fieldsAfterPicture; // appended to the picture's address
    // Holds no value when the reply has no link and a click must open nothing.
    std::optional<QString> opened; // where a click leads
};

// Found by GoogleTest through the parameter's type; without it a failure would print the struct as
// raw bytes.
void PrintTo(const FieldsCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class BannerFields : public BannerTest, public testing::WithParamInterface<FieldsCase> { };

TEST_P(BannerFields, ShowsThePictureAndTakesClicksOnlyWithALink)
{
    LogCapture log;
    const QString picture = servePicture(QStringLiteral("/ad.png"), Qt::green);
    serveBanner(picture + GetParam().fieldsAfterPicture);
    banner->refresh();
    ASSERT_TRUE(settled());

    ASSERT_EQ(strip.pictures.size(), 1);
    EXPECT_EQ(strip.pictures.first().size(), QSize(468, 60));
    EXPECT_EQ(strip.pictures.first().pixelColor(10, 10), QColor(Qt::green));
    // The reply is logged once, beginning with its first field.
    EXPECT_EQ(log.messages.filter(QStringLiteral("Banner reply: ") + picture).size(), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("banner loading fail")));

    // The picture is no longer covered by any other element, so what remains is the click area,
    // and that only if there is a link.
    const bool linked = GetParam().opened.has_value();
    EXPECT_EQ(strip.shown(), linked ? QStringLiteral("click") : QString());
    strip.click();
    // Without a link the notice's page is not reachable either.
    banner->hasUpdate();
    EXPECT_TRUE(strip.isElementVisible(Element::Update));
    strip.click();
    // The order matters: the first click opened the reply's link, and after the notice the same
    // click area leads to the program's page.
    if (linked)
        EXPECT_EQ(desktop.asked,
            (QList<QUrl> {QUrl(*GetParam().opened), server.url(QStringLiteral("/weather/"))}));
    else
        EXPECT_TRUE(desktop.asked.isEmpty());
}

// In the last case the line break must not become part of the link. The names also serve as test
// names, so they may hold only letters and digits and must differ.
INSTANTIATE_TEST_SUITE_P(Cases, BannerFields,
    testing::Values(FieldsCase {"OneField", QString(), std::nullopt},
        FieldsCase {"TwoFields", QStringLiteral("|") + kLink, kLink},
        FieldsCase {"ThreeFieldsTheThirdIgnored",
            QStringLiteral("|") + kLink + QStringLiteral("|x|y"), kLink},
        FieldsCase {
            "TrailingLineBreak", QStringLiteral("|") + kLink + QStringLiteral("\r\n"), kLink}),
    [](const auto &test) { return test.param.name; });

// The GIF's length is passed explicitly because its data holds zero bytes, at which a plain C
// string would end.
TEST_F(BannerTest, AcceptsPngJpegAndGifAndRedirectsToWebAddresses)
{
    // A one-pixel GIF: Qt writes no GIF of its own.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00"
                         "\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
        35);
    server.route(QStringLiteral("/a.jpg"), servedPicture(pictureFile({40, 20}, Qt::blue, "JPEG")));
    server.route(QStringLiteral("/a.gif"), servedPicture(gif));
    // The response type has no field for further headers, so the Location header is carried in the
    // content type, after a line break.
    server.route(QStringLiteral("/moved.png"),
        HttpResponse {302, "text/plain\r\nLocation: /a.png", {}, false});
    servePicture(QStringLiteral("/a.png"));
    // The redirect is expected to yield 468 by 60, the size of /a.png, which shows that it was
    // followed.
    const QList<QPair<QString, QSize>> cases {{QStringLiteral("/a.jpg"), {40, 20}},
        {QStringLiteral("/a.gif"), {1, 1}}, {QStringLiteral("/moved.png"), {468, 60}}};
    for (const auto &[path, size] : cases) {
        serveBanner(server.url(path).toString());
        banner->refresh();
        ASSERT_TRUE(settled()) << path.toStdString();
        // Stops the test before last() is called on a list that a failed load may have left empty.
        ASSERT_FALSE(strip.isElementVisible(Element::Fault)) << path.toStdString();
        EXPECT_EQ(strip.pictures.last().size(), size) << path.toStdString();
    }
    EXPECT_EQ(strip.pictures.size(), 3);
}

TEST_F(BannerTest, ALaterRefreshReplacesTheRequestUnderWay)
{
    int served = 0;
    server.route(kEndpoint, [&](const testsupport::HttpRequest &) {
        // The first request gets the old picture and is held back, the second gets the new one at
        // once.
        const bool first = ++served == 1;
        const QString picture
            = server.url(first ? QStringLiteral("/old.png") : QStringLiteral("/new.png"))
                  .toString();
        return HttpResponse {
            200, "text/plain", (picture + QLatin1Char('|') + kLink).toUtf8(), first};
    });
    servePicture(QStringLiteral("/old.png"), Qt::red);
    servePicture(QStringLiteral("/new.png"), Qt::green);

    banner->refresh();
    // The first request must have arrived before the second refresh, or the counter would hand the
    // old picture to the wrong request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 5000));
    banner->refresh();
    ASSERT_TRUE(settled());
    server.release(0); // too late: the request was aborted

    // Only the first reply names /old.png, so a request for it would mean that the replaced reply
    // was still read.
    EXPECT_FALSE(requestedPaths().contains(QStringLiteral("/old.png")));
    ASSERT_EQ(strip.pictures.size(), 1);
    EXPECT_EQ(strip.pictures.first().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(BannerTest, TheNextReplysPictureReplacesThePictureUnderWay)
{
    server.route(QStringLiteral("/slow.png"),
        HttpResponse {200, "image/png", pictureFile({468, 60}, Qt::red), true});
    serveBanner(server.url(QStringLiteral("/slow.png")).toString());
    banner->refresh();
    // The banner reply is not held, so the one held response is the slow picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 5000));

    for (const QColor colour : {QColor(Qt::green), QColor(Qt::blue)}) {
        // The colour's number makes the path, so each round loads from an address of its own.
        serveBanner(servePicture(QStringLiteral("/%1.png").arg(colour.rgb()), colour));
        banner->refresh();
        ASSERT_TRUE(settled());
        // A later round may find nothing held any more, and then there is no first response to
        // release.
        if (server.heldCount() > 0)
            server.release(0); // the slow picture, after its load was replaced
    }
    // One picture per completed round; the red one must not appear, although its response was
    // released.
    ASSERT_EQ(strip.pictures.size(), 2);
    EXPECT_EQ(strip.pictures[0].pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(strip.pictures[1].pixelColor(0, 0), QColor(Qt::blue));
}

struct DataFailure {
    const char *name;
    // The endpoint is passed in because it is a protected member of the fixture, which the lambdas
    // in the case list cannot name.
    std::function<void(testsupport::LoopbackHttpServer &, const QString &endpoint)> breakServer;
};

void PrintTo(const DataFailure &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class BannerDataFailure : public BannerTest, public testing::WithParamInterface<DataFailure> { };

TEST_P(BannerDataFailure, ShowsNoConnectionAndLoadsNoPicture)
{
    LogCapture log;
    GetParam().breakServer(server, kEndpoint);
    banner->refresh();
    ASSERT_TRUE(settled());

    // The click area stays shown from the set-up, but without a reply there is no address behind
    // it.
    EXPECT_EQ(strip.shown(), QStringLiteral("fault click"));
    EXPECT_TRUE(log.contains(QStringLiteral("Banner data: connection error")));
    // The two log texts tell the stages apart: this one belongs to a failed picture, the other to
    // a failed reply.
    EXPECT_FALSE(log.contains(QStringLiteral("banner loading fail")));
    EXPECT_TRUE(strip.pictures.isEmpty());
    // A refused connection leaves no request at all, the other cases leave one. A second would be
    // a picture request.
    EXPECT_LE(server.requests().size(), 1);
    strip.click(); // still no data
    EXPECT_TRUE(desktop.asked.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerDataFailure,
    testing::Values(DataFailure {"ServerError",
                        [](auto &s, const QString &endpoint) {
                            // The body would split into two valid fields, so the status code has
                            // to decide.
                            s.route(endpoint, HttpResponse {500, {}, "x|y", false});
                        }},
        DataFailure {"NotFound", [](auto &, const QString &) {}},
        DataFailure {"ConnectionRefused", [](auto &s, const QString &) { s.close(); }},
        DataFailure {"ReplyTooLarge",
            [](auto &s, const QString &endpoint) {
                // One byte over the limit, the smallest reply that must be refused.
                QByteArray huge(weather::Banner::MAX_REPLY_BYTES + 1, 'x');
                s.route(endpoint, HttpResponse {200, {}, huge, false});
            }}),
    [](const auto &test) { return test.param.name; });

struct PictureFailure {
    const char *name;
    // Serves what the case needs; returns the banner reply.
    std::function<QString(testsupport::LoopbackHttpServer &, const QString &tempDir)> serve;
    const char *reason; // part of the logged reason
};

void PrintTo(const PictureFailure &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class BannerPictureFailure : public BannerTest,
                             public testing::WithParamInterface<PictureFailure> { };

TEST_P(BannerPictureFailure, ShowsNoConnectionAndKeepsTheLink)
{
    // Holds the local picture for the cases that need one; the folder is removed when the test
    // ends.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    LogCapture log;
    serveBanner(GetParam().serve(server, temp.path()) + QStringLiteral("|") + kLink);
    banner->refresh();
    ASSERT_TRUE(settled());

    EXPECT_EQ(strip.shown(), QStringLiteral("fault click"));
    EXPECT_TRUE(strip.pictures.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("banner loading fail")));
    EXPECT_FALSE(log.contains(QStringLiteral("Banner data: connection error")));
    const QStringList reasons = log.messages.filter(QStringLiteral("Banner picture: "));
    // Exactly one reason per failure, which also makes first() valid below.
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons.first().contains(QString::fromUtf8(GetParam().reason)))
        << reasons.first().toStdString();
    // The link comes from the reply, which did arrive, so it works even though its picture failed.
    strip.click();
    EXPECT_EQ(desktop.asked, QList<QUrl> {QUrl(kLink)});
}

// Routes `/p` to `response`; the reply names it.
QString routed(testsupport::LoopbackHttpServer &server, const HttpResponse &response)
{
    server.route(QStringLiteral("/p"), response);
    return server.url(QStringLiteral("/p")).toString();
}

// A PNG in the temporary folder.
QString localPicture(const QString &tempDir)
{
    const QString path = tempDir + QStringLiteral("/local.png");
    QFile file(path);
    // ASSERT macros return without a value and so cannot be used in a function returning a string;
    // ADD_FAILURE records the error and carries on.
    if (!file.open(QIODevice::WriteOnly) || file.write(pictureFile({10, 10}, Qt::red)) <= 0)
        ADD_FAILURE() << "cannot write " << path.toStdString();
    // The file exists and is a valid PNG, so a refusal is due to its address and not to a missing
    // or broken file.
    return QUrl::fromLocalFile(path).toString();
}

// A complete drawing of the strip's size, so that only its format can be the ground for refusal.
const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"468\" height=\"60\">"
                        "<rect width=\"468\" height=\"60\" fill=\"red\"/></svg>";

INSTANTIATE_TEST_SUITE_P(Cases, BannerPictureFailure,
    testing::Values(
        PictureFailure {"NotFound",
            [](auto &s, auto &) { return s.url(QStringLiteral("/missing.png")).toString(); },
            "server replied"},
        PictureFailure {"NotAPicture",
            [](auto &s, auto &) {
                // Announced as a PNG, so the verdict has to come from the data.
                return routed(s, servedPicture("<html>ad</html>", "image/png"));
            },
            "not a picture"},
        PictureFailure {"Svg",
            [](auto &s, auto &) { return routed(s, servedPicture(kSvg, "image/svg+xml")); },
            "svg pictures are not accepted"},
        PictureFailure {"Bmp",
            [](auto &s, auto &) {
                // Also served under the default type image/png, yet the reason must name bmp: the
                // content decides, not the header.
                return routed(s, servedPicture(pictureFile({8, 8}, Qt::red, "BMP")));
            },
            "bmp pictures are not accepted"},
        PictureFailure {"TooWide",
            [](auto &s, auto &) {
                // The other side is one pixel, so the width alone must trigger the refusal; the
                // next case does the same for the height.
                return routed(s, servedPicture(pictureFile({2049, 1}, Qt::red)));
            },
            "too large"},
        PictureFailure {"TooTall",
            [](auto &s, auto &) {
                return routed(s, servedPicture(pictureFile({1, 2049}, Qt::red)));
            },
            "too large"},
        PictureFailure {"Truncated",
            [](auto &s, auto &) {
                // Sixty bytes still include the PNG signature and header chunk, 33 bytes together,
                // so the size is readable but the pixels are incomplete.
                return routed(s, servedPicture(pictureFile({468, 60}, Qt::red).left(60)));
            },
            ""},
        PictureFailure {"FileTooLarge",
            [](auto &s, auto &) {
                QByteArray file = pictureFile({468, 60}, Qt::red);
                // The padding alone is as long as the limit, so with the PNG in front the body
                // exceeds it whatever the PNG's own size.
                file.append(weather::PictureLoader::MAX_BODY_BYTES, '\0');
                return routed(s, servedPicture(file));
            },
            "body over"},
        PictureFailure {"LocalFile", [](auto &, const QString &dir) { return localPicture(dir); },
            "not a web address: file:"},
        PictureFailure {"RedirectToLocalFile",
            [](auto &s, const QString &dir) {
                // The one free header line carries the Location.
                const QByteArray type = "text/plain\r\nLocation: " + localPicture(dir).toUtf8();
                return routed(s, HttpResponse {302, type, {}, false});
            },
            "protocol"},
        PictureFailure {"RelativeAddress",
            [](auto &s, auto &) {
                // Called only to route a good picture at /p, so that the refusal must come from
                // the incomplete address.
                routed(s, servedPicture(pictureFile({468, 60}, Qt::red)));
                return QStringLiteral("p");
            },
            "not a web address: p"},
        PictureFailure {
            "EmptyFirstField", [](auto &, auto &) { return QString(); }, "not a web address"}),
    [](const auto &test) { return test.param.name; });

// The request itself succeeds here, so this is logged as a picture failure and not as a connection
// error. Unlike a failed request, it also hides the click area.
TEST_F(BannerTest, AnEmptyReplyShowsNoConnectionAndTakesNoClicks)
{
    LogCapture log;
    serveBanner(QString());
    banner->refresh();
    ASSERT_TRUE(settled());
    EXPECT_EQ(strip.shown(), QStringLiteral("fault"));
    EXPECT_TRUE(log.contains(QStringLiteral("banner loading fail")));
    EXPECT_EQ(requestedPaths(), QStringList {kEndpoint});
}

TEST_F(BannerTest, OpensOnlyWebAddresses)
{
    const QString picture = servePicture(QStringLiteral("/a.png"));
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "ftp://ads.example/",
             "mailto:ads@example.org", "http://", "", "https://ads.example/x"}) {
        serveBanner(picture + QStringLiteral("|") + QString::fromUtf8(link));
        banner->refresh();
        ASSERT_TRUE(settled());
        strip.click();
    }
    // The recording desktop notes every address, even one it refuses, so a single entry proves
    // that the banner held the others back itself.
    EXPECT_EQ(desktop.asked, QList<QUrl> {QUrl(QStringLiteral("https://ads.example/x"))});
}

} // namespace
