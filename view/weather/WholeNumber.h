#pragma once

#include <QString>

namespace weather {

// Reads a number the way the forecast reply's values are meant: surrounding
// white space is allowed, a fraction is cut toward zero, and text that is not
// a number (also an empty text, infinity or NaN) gives 0. A value beyond the
// range of int is held at its end.
int wholeNumber(const QString &text);

} // namespace weather
