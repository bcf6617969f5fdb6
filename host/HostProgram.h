#pragma once

#include "platform/Movie.h"

class QApplication;

namespace host {

// The resident program: refuses to run twice, builds the real services and
// the main window, and runs the event loop. Returns the exit code.
int runHost(QApplication &application, const platform::MovieLoader &forecastView);

} // namespace host
