#pragma once

#include "service/HttpReply.h"

#include <QString>

namespace service {

// GET weather/: the program's page, in Russian: what Nimbolux is, how to
// install and run it, the newest version, which data the service shows and
// whose they are.
HttpReply renderWebPage(const QString &offeredVersion, bool recording);

} // namespace service
