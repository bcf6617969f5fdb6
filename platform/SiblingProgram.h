#pragma once

#include <QString>

#include <initializer_list>

namespace platform {

// The first of `relativePaths` (from `folder`) that is an executable file, as
// a clean absolute path; empty when none is.
QString findSiblingProgram(
    const QString &folder, std::initializer_list<const char *> relativePaths);

} // namespace platform
