#pragma once

#include <functional>

namespace weather {

// What a control runs when it is clicked.
using ClickHandler = std::function<void()>;

} // namespace weather
