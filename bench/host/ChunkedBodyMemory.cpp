// The tray program's resident memory when one of its downloads gets a huge
// body without a length (chunked), one endpoint at a time: the forecast, the
// banner reply, the banner picture and the usage ping. For each, a fresh
// program runs against a loopback server that answers every other request
// normally and that endpoint with `MiB` mebibytes of chunked body (or until
// the program hangs up). Printed per endpoint: the bytes the server could
// send, the resident memory before the body, its peak, and a few seconds
// after the body ended.
//
//   chunked_body_memory <path/to/nimbolux> [MiB]

#include "../ResidentMemory.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The forecast answered while another endpoint is the huge one: one undated entry, then four dated
// ones three hours apart.
const char kForecast[] = "<forecast ver=\"1.7\" city=\"Москва\">"
                         "<p icon=\"sun\" temp=\"5\" desc=\"ясно\" wind_speed=\"3\"/>"
                         "<p icon=\"sun\" temp=\"4\" desc=\"ясно\" date=\"2026-12-16T15:00:00\"/>"
                         "<p icon=\"sun\" temp=\"3\" desc=\"ясно\" date=\"2026-12-16T18:00:00\"/>"
                         "<p icon=\"sun\" temp=\"2\" desc=\"ясно\" date=\"2026-12-16T21:00:00\"/>"
                         "<p icon=\"sun\" temp=\"1\" desc=\"ясно\" date=\"2026-12-17T00:00:00\"/>"
                         "</forecast>";

// Loops because send() may take only part of the data. MSG_NOSIGNAL makes a hang-up come back as
// an error instead of a SIGPIPE that would kill the benchmark; a program that drops a huge body is
// an expected outcome here. False means the connection is of no more use.
bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// A blocking HTTP/1.1 server on 127.0.0.1, one thread per connection.
class Server {
public:
    // Binds to port 0, so the system picks a free port, and reads the choice back with
    // getsockname(). The socket already listens when the constructor returns, so a program started
    // afterwards can connect at once.
    Server(QByteArray hugePath, qint64 hugeBytes)
        : m_hugePath(std::move(hugePath)),
          m_hugeBytes(hugeBytes)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length);
        ::listen(m_fd, 16);
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        // Set before the accepting thread starts: answer() reads the port from other threads to
        // build the picture's address, and the field is not atomic.
        m_port = ntohs(address.sin_port);
        std::thread([this] { acceptLoop(); }).detach();
    }
    int port() const { return m_port; }
    qint64 hugeSent() const { return m_sent; }
    bool hugeStarted() const { return m_started; }
    bool hugeEnded() const { return m_ended; }

private:
    void acceptLoop()
    {
        for (;;) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            // A thread per client lets the other endpoints be answered while sendHuge() is still
            // busy with its body.
            std::thread([this, client] {
                answer(client);
                ::close(client);
            }).detach();
        }
    }

    // Reads up to the blank line that ends the request head, then picks the reply by path alone;
    // method, headers and any request body are ignored. A client that closes before that line gets
    // no reply.
    void answer(int fd)
    {
        QByteArray head;
        char buffer[4096];
        while (!head.contains("\r\n\r\n")) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            head.append(buffer, got);
        }
        // "GET /collect?v=1 HTTP/1.1" splits at the spaces into three parts; the second, cut at
        // the question mark, leaves "/collect".
        QByteArray path = head.split(' ').value(1);
        path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
        if (path == m_hugePath)
            return sendHuge(fd);
        QByteArray body;
        if (path == "/weather/api/index.php")
            body = kForecast;
        else if (path == "/weather/api/banner.php")
            body = "http://127.0.0.1:" + QByteArray::number(m_port) + "/picture.png|";
        // An empty body marks an unknown path, except for the ping, whose normal reply is empty.
        // "/picture.png" thus gets a 404 unless it is the huge endpoint.
        const QByteArray status = body.isEmpty() && path != "/collect" ? "404 Not Found" : "200 OK";
        const QByteArray reply = "HTTP/1.1 " + status + "\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        sendAll(fd, reply.constData(), static_cast<size_t>(reply.size()));
    }

    // Runs on a connection thread while measure() polls the three atomics. The byte count is not
    // reset between requests: a further request continues from it, and one made after the full
    // size was sent gets only the head and the terminator.
    void sendHuge(int fd)
    {
        m_started = true;
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        if (sendAll(fd, head.constData(), static_cast<size_t>(head.size()))) {
            // A chunk is its size in hexadecimal, a line break, the data and another line break:
            // 65536 bytes are announced as "10000". Only the data is counted in m_sent, so 1 MiB
            // takes 16 chunks.
            const QByteArray chunk
                = QByteArray::number(1 << 16, 16) + "\r\n" + QByteArray(1 << 16, 'x') + "\r\n";
            while (m_sent < m_hugeBytes
                && sendAll(fd, chunk.constData(), static_cast<size_t>(chunk.size())))
                m_sent += 1 << 16;
            // The zero-sized chunk ends a chunked body. It is sent only after the full size; after
            // a failed send there is nobody to read it.
            if (m_sent >= m_hugeBytes)
                sendAll(fd, "0\r\n\r\n", 5);
        }
        // Set after a hang-up as well as after a full body, since measure() waits for it.
        m_ended = true;
    }

    const QByteArray m_hugePath;
    const qint64 m_hugeBytes;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<qint64> m_sent {0};
    std::atomic<bool> m_started {false};
    std::atomic<bool> m_ended {false};
};

// Gives the program a throwaway home and a server of its own, so nothing carries over from one
// endpoint's run to the next. The settings must be on disk and the port known before the program
// starts.
void measure(const QString &binary, const char *name, const QByteArray &path, qint64 bytes)
{
    Server server(path, bytes);
    QTemporaryDir sandbox;
    QDir(sandbox.path()).mkpath(QStringLiteral("config/nimbolux"));
    QDir(sandbox.path()).mkpath(QStringLiteral("runtime"));
    // The XDG rules want the runtime directory to be accessible to its owner alone.
    QFile::setPermissions(sandbox.filePath(QStringLiteral("runtime")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile registry(sandbox.filePath(QStringLiteral("config/nimbolux/registry.reg")));
    if (!registry.open(QIODevice::WriteOnly))
        return void(std::printf("%-9s cannot write the settings\n", name));
    // The dword values are hexadecimal: city 6bdc is 27612 and update 0a is 10.
    registry.write(
        "Nimbolux registry 1\n[Software\\Quellmar\\Nimbolux]\n"
        "\"city\"=dword:00006bdc\n\"update\"=dword:0000000a\n\"window\"=dword:00000002\n");
    registry.close();

    // Starts from the caller's environment and overrides only what would lead the program to the
    // user's own settings, display or the real services.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), sandbox.filePath(QStringLiteral("config")));
    environment.insert(
        QStringLiteral("XDG_RUNTIME_DIR"), sandbox.filePath(QStringLiteral("runtime")));
    const QString base = QStringLiteral("127.0.0.1:%1").arg(server.port());
    environment.insert(
        QStringLiteral("NIMBOLUX_SERVICE_URL"), QStringLiteral("http://%1/").arg(base));
    // A bare host and port, unlike the service URL above, which carries its scheme and a closing
    // slash.
    environment.insert(QStringLiteral("NIMBOLUX_ANALYTICS_HOST"), base);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(binary, {});
    if (!program.waitForStarted())
        return void(std::printf("%-9s cannot start %s\n", name, qPrintable(binary)));
    const qint64 pid = program.processId();

    using namespace std::chrono;
    const auto start = steady_clock::now();
    long before = 0, peak = 0;
    // Ends with the body, or after 120 seconds if the endpoint is never asked for or the program
    // stops reading without hanging up.
    while (!server.hugeEnded() && steady_clock::now() - start < seconds(120)) {
        const long now = residentKb(pid);
        // Keeps the latest sample until the body starts, then stays fixed. The peak covers
        // start-up too, so it is never below this figure.
        if (!server.hugeStarted())
            before = now;
        peak = std::max(peak, now);
        QThread::msleep(50);
    }
    // Sampling goes on here because memory can still grow after the server's last byte, while the
    // program works through what is buffered.
    for (int i = 0; i < 60; ++i) { // three seconds for the program to settle
        peak = std::max(peak, residentKb(pid));
        QThread::msleep(50);
    }
    const long after = residentKb(pid);
    // The byte count is what the system accepted for sending, which can exceed what the program
    // has read.
    std::printf("%-9s %12lld %12ld %12ld %12ld\n", name, static_cast<long long>(server.hugeSent()),
        before, peak, after);
    program.kill();
    // Waiting makes sure the process is gone before the sandbox directory is removed at the end of
    // the scope.
    program.waitForFinished();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: chunked_body_memory <path/to/nimbolux> [MiB]\n");
        return 1;
    }
    const QString binary = QString::fromLocal8Bit(argv[1]);
    // Mebibytes to bytes: the default 1024 becomes 1073741824. Text that is not a number gives 0,
    // hence an empty chunked body.
    const qint64 bytes = (argc > 2 ? QByteArray(argv[2]).toLongLong() : 1024) << 20;
    std::printf("%-9s %12s %12s %12s %12s\n", "endpoint", "body_sent_b", "rss_before_kb",
        "rss_peak_kb", "rss_after_kb");
    measure(binary, "forecast", "/weather/api/index.php", bytes);
    measure(binary, "banner", "/weather/api/banner.php", bytes);
    // The program learns this address from the normal banner reply, so the path must match the one
    // answer() puts there.
    measure(binary, "picture", "/picture.png", bytes);
    measure(binary, "ping", "/collect", bytes);
    return 0;
}
