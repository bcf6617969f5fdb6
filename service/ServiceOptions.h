#pragma once

#include "service/ServiceConfig.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace service {

// The command line of nimbolux-service. parse() gives the configuration, or
// the text to print and leave with: the help, or one clear line per bad option.
class ServiceOptions {
public:
    struct Exit {
        QString text;
        int code = 0; // 0 for --help and --version, 2 for a bad command line
    };

    static std::variant<ServiceConfig, Exit> parse(const QStringList &arguments);
};

} // namespace service
