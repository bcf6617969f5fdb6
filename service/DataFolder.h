#pragma once

#include <QString>

namespace service {

// The catalogue's folder when none is given: <prefix>/share/nimbolux/data for
// an installed service, the build tree's data/ beside service/, and otherwise
// "data" in the working folder.
QString defaultDataFolder(const QString &executableFolder);

} // namespace service
