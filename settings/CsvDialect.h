#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The one comma-separated dialect the catalogue tables use. Lines are kept as
// bytes so that unedited lines go back to the file exactly as they were read;
// values are UTF-8.
namespace settings::csv {

// The non-empty lines of a file, split at CR LF, LF or CR in any mix.
QList<QByteArray> splitLines(const QByteArray &content);

// Column names: split at every "," with no quoting.
QStringList headerNames(const QByteArray &line);

// The values of one record line. A quotation mark anywhere switches quoted
// mode; inside it "" yields one mark and "," is part of the value. A NUL ends
// its value: the rest of that field is dropped.
QStringList recordValues(const QByteArray &line);

// The written form of a record: values holding "," or a quotation mark are
// quoted with inner marks doubled, the rest go unchanged; joined by ",".
QByteArray recordLine(const QStringList &values);

} // namespace settings::csv
