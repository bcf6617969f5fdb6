/*
 * Reads the temp attribute and hands its text to wholeNumber.
 */
#include "view/weather/Period.h"

#include "view/weather/WholeNumber.h"

namespace weather {

int Period::temperature() const
{
    return wholeNumber(attribute(QStringLiteral("temp")));
}

} // namespace weather
