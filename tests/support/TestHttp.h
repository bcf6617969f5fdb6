#pragma once

#include <QString>

namespace testsupport {

// The fetch program of this build, which runs every request of the code under test.
inline QString fetchProgram()
{
    return QStringLiteral(NIMBOLUX_FETCH_PROGRAM);
}

} // namespace testsupport
