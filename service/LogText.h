#pragma once

#include <QByteArrayView>
#include <QString>

namespace service {

// Outside text made safe for one log line: printable ASCII stays, everything
// else (line breaks, control and non-ASCII bytes, the backslash) becomes \xNN.
namespace LogText {
QString quote(QByteArrayView text);
}

} // namespace service
