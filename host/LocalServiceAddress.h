#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace host {

// Where a forecast service started for this program listens: the loopback
// host, port and base path of the service address.
struct LocalServiceAddress {
    QString host;
    quint16 port = 0;
    QString basePath;

    // nullopt for an address on another machine (or one the service cannot
    // serve), where the program never starts anything.
    static std::optional<LocalServiceAddress> of(const QUrl &serviceUrl);
};

} // namespace host
