#include "service/UpstreamProbe.h"

#include <httplib.h>

#include <future>
#include <thread>

namespace service {

bool upstreamAnswers(const QUrl &endpoint, std::chrono::seconds timeout, const QString &caFile)
{
    const std::string origin = endpoint
                                   .toString(QUrl::RemovePath | QUrl::RemoveQuery
                                       | QUrl::RemoveUserInfo | QUrl::StripTrailingSlash)
                                   .toStdString();
    const std::string path = endpoint.path(QUrl::FullyEncoded).toStdString();
    const std::string ca = caFile.toStdString();
    auto answered = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answered->get_future();
    // Name lookup has no time limit of its own, so the probe runs apart and
    // is abandoned, not waited for, when it takes too long.
    std::thread([=] {
        httplib::Client client(origin);
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        client.enable_server_certificate_verification(true);
        if (!ca.empty())
            client.set_ca_cert_path(ca);
        answered->set_value(static_cast<bool>(client.Get(path.empty() ? "/" : path)));
    }).detach();
    return result.wait_for(timeout) == std::future_status::ready && result.get();
}

} // namespace service
