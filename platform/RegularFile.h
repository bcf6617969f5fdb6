#pragma once

#include <QString>

class QFile;

namespace platform {

// Opens `file` (by its file name) for reading when it names a regular file,
// after following links. Anything else, such as a FIFO, a device or a folder,
// is refused at once: the file is opened without blocking and checked before
// anything is read, so no reader ever waits on it. Returns the reason of a
// failure, or an empty text when the file is open.
QString openRegularFile(QFile &file);

} // namespace platform
