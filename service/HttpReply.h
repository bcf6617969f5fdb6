#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

// Query parameters as received, decoded; a key may come more than once.
using QueryParams = std::multimap<std::string, std::string>;

// What an endpoint answers; the server adds the transport details.
struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    QByteArray body;
    std::vector<std::pair<std::string, std::string>> headers;

    static HttpReply text(int status, const QString &text)
    {
        return {status, "text/plain; charset=utf-8", text.toUtf8() + '\n', {}};
    }

    // The value of header `name` as set by the endpoint (exact name); empty if unset.
    std::string_view header(std::string_view name) const
    {
        for (const auto &[key, value] : headers)
            if (key == name)
                return value;
        return {};
    }
};

} // namespace service
