// A normal client's forecast, asked over a new connection each time, while
// slow clients hold connections open with requests they never finish.
#include "service/RecordedSource.h"
#include "service/Service.h"
#include "service/ServiceResources.h"

#include "platform/RealClock.h"

#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include <thread>

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;

tcp::socket connectFrom(asio::io_context &context, const std::string &from, int port)
{
    tcp::socket socket(context);
    socket.open(tcp::v4());
    socket.bind(tcp::endpoint(asio::ip::make_address(from), 0));
    socket.connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    return socket;
}

void forecastWhileSlowClientsWait(benchmark::State &state)
{
    platform::RealClock clock;
    QString error;
    auto source = service::RecordedSource::load(
        service::resourceRoot() + QStringLiteral("/recordings"), clock, &error);
    QStringList problems;
    const service::Catalogue catalogue = service::Catalogue::fromCsv(
        "id,district_id,country_id,name,latitude,longitude,timezone,population\n"
        "524901,1952,643,Москва,55.7522,37.6156,Europe/Moscow,10381222\n",
        &problems);
    service::ServiceConfig config;
    // The system picks a free port; port() is asked for it only after bind().
    config.port = 0;
    service::Service service(config, catalogue, *source, clock);
    service.bind();
    // run() occupies its own thread, leaving this one to act as the clients.
    std::thread serving([&] { service.run(); });

    asio::io_context context;
    std::vector<tcp::socket> slow;
    const int held = static_cast<int>(state.range(0));
    for (int i = 0; i < held; ++i) {
        // 50 from each address, within the cap per address.
        slow.push_back(
            connectFrom(context, "127.0.0." + std::to_string(2 + i / 50), service.port()));
        // Stops inside a header name, before the blank line, so the request stays incomplete. The
        // vector keeps the sockets open until the function ends.
        asio::write(slow.back(), asio::buffer(std::string_view("GET /weather/ HTTP/1.1\r\nHo")));
    }
    const std::string request
        = "GET /weather/api/index.php?lang=ru&city=524901&ver=17&rnd=1 HTTP/1.1\r\nHost: b\r\n"
          "Connection: close\r\n\r\n";
    // Each iteration times connecting, asking, reading the reply and closing.
    for (auto _ : state) {
        tcp::socket socket = connectFrom(context, "127.0.0.1", service.port());
        asio::write(socket, asio::buffer(request));
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> reply;
        http::read(socket, buffer, reply);
        if (reply.result_int() != 200)
            state.SkipWithError("no forecast");
    }
    state.counters["held"] = service.openConnections() - 1;
    // The thread must be joined before it and the service are destroyed; destroying a joinable
    // std::thread ends the program.
    service.stop();
    serving.join();
}
// Zero held connections give the baseline for 500. Real time is used because much of the work
// happens on the service's thread, which this thread's CPU time would miss.
BENCHMARK(forecastWhileSlowClientsWait)
    ->Arg(0)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
