// How the HTTP front finds where a request's body ends. Where it could read
// the body differently from a proxy in front, the request is refused and the
// connection closed, so that no hidden request in the body is ever run.
#include "LoopbackClient.h"
#include "ServiceTestSupport.h"

#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

using servicetest::LoopbackClient;

namespace {

// Answered 200 whenever it is read as a request of its own.
const std::string kHidden = "GET /weather/api/banner.php HTTP/1.1\r\nHost: t\r\n\r\n";
// One chunk of five bytes, then the zero-size chunk and the empty line that end the body.
const std::string kChunkedBody = "5\r\nhello\r\n0\r\n\r\n";

// Header lines, each with its own CRLF, the raw body bytes that follow them, and the status
// expected in reply.
struct Framing {
    std::string headers;
    std::string body;
    int status;
};

std::string request(const Framing &framing, const std::string &version = "1.1")
{
    // The hidden request follows the body directly. If the server misjudges where the body ends,
    // or carries on after refusing, it shows up as a second reply.
    return "GET /weather/api/banner.php HTTP/" + version + "\r\nHost: t\r\n" + framing.headers
        + "\r\n" + framing.body + kHidden;
}

class HttpFramingTest : public ::testing::Test {
protected:
    HttpFramingTest() { config.threads = 1; }

    // The first reply's status, and what else came before the connection closed.
    std::pair<int, std::string> send(const std::string &bytes)
    {
        LoopbackClient client(service.port());
        client.send(bytes);
        const int status = client.receive().status;
        std::string more;
        // The reply has already been taken, so whatever is collected here until the close was sent
        // beyond it; a refused request must leave this empty.
        EXPECT_TRUE(client.closedWithin(std::chrono::seconds(2), &more)) << bytes.substr(0, 80);
        return {status, more};
    }

    service::ServiceConfig config;
    platform::VirtualClock clock;
    service::Catalogue catalogue = servicetest::fixtureCatalogue();
    service::RecordedSource source = servicetest::fixtureRecordings(clock);
    servicetest::RunningService service {config, catalogue, source, clock};
};

} // namespace

TEST_F(HttpFramingTest, AmbiguousFramingIsRefusedAndClosesTheConnection)
{
    // Ten times 2^64, which would wrap to 0 in a 64-bit decimal counter. Read as a hexadecimal
    // chunk size, its 21 digits are too many for 64 bits as well.
    const std::string overflow = "184467440737095516160";
    // Unclear or contradictory framing gets 400, even when two Content-Length values agree. A gzip
    // coding before a final chunked is well formed but not supported, hence 501. The last three
    // cases have sound headers and a broken chunked body: a size that is not hexadecimal, one that
    // overflows, and a chunk of 5 whose data runs on without the CRLF.
    const Framing cases[] = {
        {"Transfer-Encoding: xchunked\r\n", "", 400},
        {"Transfer-Encoding: chunked, identity\r\n", kChunkedBody, 400},
        {"Transfer-Encoding: identity\r\n", "", 400},
        {"Transfer-Encoding: chunked, chunked\r\n", kChunkedBody, 400},
        {"Transfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n", kChunkedBody, 400},
        {"Transfer-Encoding: gzip, chunked\r\n", kChunkedBody, 501},
        {"Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", kChunkedBody, 501},
        {"Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", kChunkedBody, 400},
        {"Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", kChunkedBody, 400},
        {"Content-Length: 5\r\nTransfer-Encoding: identity\r\n", "hello", 400},
        {"Transfer-Encoding : chunked\r\n", kChunkedBody, 400},
        {"Transfer-Encoding: identity\r\n chunked\r\n", kChunkedBody, 400},
        {"Content-Length: 5, 5\r\n", "hello", 400},
        {"Content-Length: 5\r\nContent-Length: 5\r\n", "hello", 400},
        {"Content-Length: 5\r\nContent-Length: 6\r\n", "hello!", 400},
        {"Content-Length: -5\r\n", "", 400},
        {"Content-Length: +5\r\n", "hello", 400},
        {"Content-Length: 0x5\r\n", "hello", 400},
        {"Content-Length: 5 5\r\n", "hello", 400},
        {"Content-Length: five\r\n", "hello", 400},
        {"Content-Length:\r\n", "", 400},
        {"Content-Length: " + overflow + "\r\n", "", 400},
        {"Content-Length : 5\r\n", "hello", 400},
        {"Transfer-Encoding: chunked\r\n", "zz\r\nhello\r\n0\r\n\r\n", 400},
        {"Transfer-Encoding: chunked\r\n", overflow + "\r\nhello\r\n0\r\n\r\n", 400},
        {"Transfer-Encoding: chunked\r\n", "5\r\nhello!!0\r\n\r\n", 400},
    };
    for (const Framing &framing : cases) {
        const auto [status, more] = send(request(framing));
        EXPECT_EQ(status, framing.status) << framing.headers << framing.body;
        EXPECT_EQ(more, "") << "a request hidden after " << framing.headers << " was run";
    }
    // The 0 is only a filler: request() uses the headers and body, and the expected status is
    // checked below.
    const auto [status, more]
        = send(request({"Transfer-Encoding: chunked\r\n", kChunkedBody, 0}, "1.0"));
    EXPECT_EQ(status, 400) << "HTTP/1.0 has no transfer codings";
    EXPECT_EQ(more, "");
}

TEST_F(HttpFramingTest, SoundFramingKeepsTheConnection)
{
    // The last case shows that the coding's name ignores case, and that a chunk extension and a
    // trailer field are skipped without losing the end of the body.
    const Framing cases[] = {
        {"", "", 200},
        {"Content-Length: 0\r\n", "", 200},
        {"Content-Length: 5\r\n", "hello", 200},
        {"Transfer-Encoding: chunked\r\n", kChunkedBody, 200},
        {"Transfer-Encoding: Chunked\r\n", "3;ext=1\r\nabc\r\n0\r\nX-Trailer: 1\r\n\r\n", 200},
    };
    for (const Framing &framing : cases) {
        LoopbackClient client(service.port());
        client.send(request(framing));
        EXPECT_EQ(client.receive().status, framing.status) << framing.headers << framing.body;
        // Here the second reply is wanted: the appended request must be found exactly where the
        // body ends, and run.
        EXPECT_EQ(client.receive().status, 200) << "the next request, after " << framing.headers;
    }
}
