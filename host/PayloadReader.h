#pragma once

#include <QString>
#include <QStringList>

namespace host {

// Splits the view's summary payload into its items: "," separates them, "|"
// quotes an item (a doubled "||" inside stands for one "|"), and characters 1
// to 32 outside quotes end an unquoted item and are skipped between items.
// A "," that is the text's last character adds one more, empty item; a quoted
// item without its closing "|" runs to the end of the text, less its last
// character.
QStringList readPayloadItems(const QString &payload);

} // namespace host
