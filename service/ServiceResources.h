#pragma once

#include <QString>

namespace service {

// The root of the files compiled into the service (":/service"): pages/,
// www/ and recordings/.
QString resourceRoot();

} // namespace service
