// nimbolux-fetch: one HTTP GET for the tray program (see
// platform/FetchProtocol.h), so that the resident program never loads the
// network stack.
#include "fetch/FetchJob.h"
#include "fetch/LoopbackDirectProxies.h"
#include "platform/FetchProtocol.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace {

// A server that accepts and never answers is given up on after this.
constexpr int kTransferTimeoutMs = 60 * 1000;

bool writeAll(const QByteArray &bytes, std::FILE *to)
{
    return std::fwrite(bytes.constData(), 1, bytes.size(), to) == size_t(bytes.size())
        && std::fflush(to) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Nobody waits for the answer once the program that asked has ended.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication application(argc, argv);
    const auto request = fetch::parseArguments(QCoreApplication::arguments());
    if (!request) {
        std::fputs(
            "usage: nimbolux-fetch --max-bytes=<n> [--no-redirects] -- <http address>\n", stderr);
        return platform::fetchprotocol::Usage;
    }
    QNetworkProxyFactory::setApplicationProxyFactory(new fetch::LoopbackDirectProxies);
    QNetworkAccessManager network;
    network.setTransferTimeout(kTransferTimeoutMs);
    fetch::FetchJob job(network, *request);
    QObject::connect(&job, &fetch::FetchJob::done, &application, [&job](int exitStatus) {
        if (exitStatus == platform::fetchprotocol::Delivered) {
            if (!writeAll(job.body(), stdout))
                exitStatus = platform::fetchprotocol::NoAnswer;
        } else {
            writeAll(job.reason().toUtf8() + '\n', stderr);
        }
        QCoreApplication::exit(exitStatus);
    });
    return application.exec();
}
