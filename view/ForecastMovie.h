#pragma once

#include "platform/Movie.h"

namespace view {

// Builds the forecast view inside the player that loads it.
std::unique_ptr<platform::Movie> createForecastMovie(platform::MovieContext &context);

} // namespace view
