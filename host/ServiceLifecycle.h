#pragma once

#include "host/ServiceKeeper.h"

#include <QString>

#include <memory>

namespace host {

// Makes sure the forecast service at serviceUrl answers before the view asks
// it, starting the installed one for this user when nothing answers: through
// the user's systemd (socket activation) where it runs the session, else as a
// child of this program. Nothing for a service on another machine (nullptr).
std::unique_ptr<ServiceKeeper> keepForecastService(
    platform::Clock &clock, const QString &serviceUrl);

} // namespace host
