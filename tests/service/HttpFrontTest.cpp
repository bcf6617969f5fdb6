// The HTTP front under clients an HTTP library would not be: slow, idle,
// pipelining, asking for ranges or sending too much.
#include "LoopbackClient.h"
#include "ServiceTestSupport.h"

#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

using servicetest::LoopbackClient;
using servicetest::RunningService;

namespace {

const std::string kForecast = "/weather/api/index.php?lang=ru&city=2193733&ver=17&rnd=5";
const std::string kPicture = "/weather/banners/demo.png";

std::string get(const std::string &target, const std::string &headers = {})
{
    return "GET " + target + " HTTP/1.1\r\nHost: test\r\n" + headers + "\r\n";
}

// The running service is not a member: each test starts its own after adjusting the config, so
// limits must be set before that line.
class HttpFrontTest : public ::testing::Test {
protected:
    HttpFrontTest() { config.threads = 2; }

    service::ServiceConfig config;
    platform::VirtualClock clock;
    service::Catalogue catalogue = servicetest::fixtureCatalogue();
    service::RecordedSource source = servicetest::fixtureRecordings(clock);
};

} // namespace

TEST_F(HttpFrontTest, SlowClientsDoNotKeepOthersWaiting)
{
    const RunningService service(config, catalogue, source, clock);
    std::vector<std::unique_ptr<LoopbackClient>> slow;
    for (int i = 0; i < 200; ++i) {
        const std::string from = "127.0.0." + std::to_string(2 + i % 5);
        slow.push_back(std::make_unique<LoopbackClient>(service.port(), from));
        ASSERT_TRUE(slow.back()->isConnected());
        // Stops in the middle of a header name, so the server has to keep waiting for the rest.
        slow.back()->send("GET " + kForecast + " HTTP/1.1\r\nHo");
    }
    // Waits until the server has taken all 200, or the request below might be served before the
    // load is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.openConnections() == 200; }, 10000));
    const auto got = servicetest::getFrom(service.port(), "127.0.0.1", kForecast);
    EXPECT_EQ(got.status, 200);
    EXPECT_NE(got.body.find("Окленд"), std::string::npos);
    // At least 200, not exactly, because the connection of the quick request may not be gone yet.
    EXPECT_GE(service.openConnections(), 200) << "the slow ones are still held";
}

TEST_F(HttpFrontTest, DeadlinesCloseTricklingAndIdleConnections)
{
    // Bytes come about every 100 ms, well inside the 300 ms idle limit, so an inactivity timer
    // alone would never cut the trickling client; only the 600 ms deadline for the whole request
    // can.
    config.http.requestDeadline = std::chrono::milliseconds(600);
    config.http.idleKeepAlive = std::chrono::milliseconds(300);
    const RunningService service(config, catalogue, source, clock);

    LoopbackClient trickling(service.port());
    trickling.send("GET / HTTP/1.1\r\nX-Slow: ");
    bool cut = false;
    // At most 50 rounds of 100 ms, about five seconds, so that the test ends even if the deadline
    // never fires.
    for (int i = 0; i < 50 && !cut; ++i) {
        trickling.send("a"); // a byte every 100 ms never finishes the request
        cut = trickling.closedWithin(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(cut) << "a request must arrive whole within the deadline";

    LoopbackClient idle(service.port());
    idle.send(get(kPicture));
    EXPECT_EQ(idle.receive().status, 200);
    EXPECT_TRUE(idle.closedWithin(std::chrono::seconds(5)))
        << "a kept-alive connection that sends nothing is closed";
}

TEST_F(HttpFrontTest, OneAddressCannotTakeEveryConnection)
{
    config.http.connectionsPerAddress = 3;
    const RunningService service(config, catalogue, source, clock);
    std::vector<std::unique_ptr<LoopbackClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<LoopbackClient>(service.port(), "127.0.0.2"));
        // Without the empty line the request is unfinished, which keeps the connection open and
        // counted.
        held.back()->send("GET / HTTP/1.1\r\n");
    }
    // All three must be counted before the fourth connects, or it could take one of their places.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.openConnections() == 3; }, 10000));
    LoopbackClient fourth(service.port(), "127.0.0.2");
    EXPECT_TRUE(fourth.closedWithin(std::chrono::seconds(5)));
    EXPECT_EQ(servicetest::getFrom(service.port(), "127.0.0.3", kPicture).status, 200);
}

TEST_F(HttpFrontTest, RangesGetTheWholeBody)
{
    const RunningService service(config, catalogue, source, clock);
    const std::string whole = servicetest::getFrom(service.port(), "127.0.0.1", kPicture).body;
    ASSERT_GT(whole.size(), 100u);
    // 2701 overlapping ranges in a value of about 8 KB: honouring each would multiply the
    // picture's size, so the reply must stay one plain body.
    std::string many = "bytes=0-";
    for (int i = 0; i < 2700; ++i)
        many += ",0-";
    // A first byte, a last byte, a reversed range and the long list all get the same answer: the
    // Range header is ignored, with 200 and no Content-Range.
    for (const std::string range : {"bytes=0-0", "bytes=-1", "bytes=10-5", many.c_str()}) {
        const auto got = servicetest::getFrom(
            service.port(), "127.0.0.1", kPicture, "Range: " + range + "\r\n");
        EXPECT_EQ(got.status, 200) << range.substr(0, 20);
        EXPECT_EQ(got.body, whole) << range.substr(0, 20);
        EXPECT_EQ(got.header("Content-Range"), "") << range.substr(0, 20);
    }
}

TEST_F(HttpFrontTest, PipelinedRequestsAreAnsweredInOrder)
{
    const RunningService service(config, catalogue, source, clock);
    struct Asked {
        std::string request;
        int status;
        bool head;
    };
    const Asked kinds[] = {
        {get(kForecast), 200, false},
        {get("/weather/api/index.php?city=1"), 404, false},
        {get(kPicture), 200, false},
        {"HEAD " + kPicture + " HTTP/1.1\r\nHost: test\r\n\r\n", 200, true},
        {get("/nowhere"), 404, false},
    };
    // Everything is sent in one go before any reply is read. The five kinds differ in status and
    // size, so a swapped or missing reply shows up at once.
    std::string all;
    std::vector<Asked> asked;
    for (int i = 0; i < 100; ++i) {
        asked.push_back(kinds[i % std::size(kinds)]);
        all += asked.back().request;
    }
    // Request 101 asks for the close, which proves that nothing follows the last reply.
    all += get("/weather/api/banner.php", "Connection: close\r\n");
    LoopbackClient client(service.port());
    ASSERT_TRUE(client.send(all));
    size_t pictureBytes = 0;
    for (size_t i = 0; i < asked.size(); ++i) {
        // The parser must be told about HEAD: such a reply announces a Content-Length but carries
        // no body, and waiting for one would swallow the next reply.
        const auto got = client.receive(asked[i].head);
        ASSERT_EQ(got.status, asked[i].status) << "reply " << i;
        // In each group of five the GET of the picture comes just before its HEAD, so the size is
        // known when the HEAD reply is compared with it.
        if (asked[i].request == get(kPicture))
            pictureBytes = got.body.size();
        if (asked[i].head) {
            EXPECT_TRUE(got.body.empty());
            EXPECT_EQ(got.header("Content-Length"), std::to_string(pictureBytes)) << i;
        }
    }
    EXPECT_NE(client.receive().body.find("demo.png"), std::string::npos);
    EXPECT_TRUE(client.closedWithin(std::chrono::seconds(5)));
}

TEST_F(HttpFrontTest, RequestsOverALimitGetTheirStatus)
{
    const RunningService service(config, catalogue, source, clock);
    // The first case is an ordinary request, so the refusals after it can be put down to what each
    // one does differently: body size, header size, request line, percent escape and method.
    const std::pair<std::string, int> cases[] = {
        {get("/weather/"), 200},
        {"POST /weather/ HTTP/1.1\r\nHost: t\r\nContent-Length: 2000\r\n\r\n"
                + std::string(2000, 'x'),
            413},
        {get("/weather/", "X-Big: " + std::string(20000, 'a') + "\r\n"), 431},
        {"HELLO\r\n\r\n", 400},
        {get("/weather/api/index.php?city=%zz"), 400},
        {"DELETE /weather/ HTTP/1.1\r\nHost: t\r\n\r\n", 405},
    };
    for (const auto &[request, status] : cases) {
        LoopbackClient client(service.port());
        client.send(request);
        EXPECT_EQ(client.receive().status, status) << request.substr(0, 40);
    }
}

TEST_F(HttpFrontTest, RepeatsAreAnsweredNotModified)
{
    const RunningService service(config, catalogue, source, clock);
    const auto first = servicetest::getFrom(service.port(), "127.0.0.1", kForecast);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.header("Cache-Control"), "public, max-age=1800");
    EXPECT_FALSE(first.header("Last-Modified").empty());
    // Ten minutes are 600 seconds, so the 1800 allowed at first have shrunk to 1200.
    clock.advance(10 * 60 * 1000);
    const auto later = servicetest::getFrom(service.port(), "127.0.0.1", kForecast);
    EXPECT_EQ(later.header("Cache-Control"), "public, max-age=1200")
        << "kept only as long as the service keeps it";

    for (const std::string &target : {kForecast, kPicture, std::string("/weather/")}) {
        const auto fresh = servicetest::getFrom(service.port(), "127.0.0.1", target);
        const std::string etag = fresh.header("ETag");
        ASSERT_FALSE(etag.empty()) << target;
        // The matching tag stands second in the list, so the server has to look beyond the first
        // entry.
        const auto same = servicetest::getFrom(
            service.port(), "127.0.0.1", target, "If-None-Match: \"x\", " + etag + "\r\n");
        EXPECT_EQ(same.status, 304) << target;
        EXPECT_TRUE(same.body.empty());
        EXPECT_EQ(same.header("ETag"), etag);
        const auto changed = servicetest::getFrom(
            service.port(), "127.0.0.1", target, "If-None-Match: \"other\"\r\n");
        EXPECT_EQ(changed.status, 200) << target;
        EXPECT_EQ(changed.body, fresh.body);
    }
}
