#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringList>

namespace settings::CatalogueRows {

// The records of a catalogue file's `content` (its first line names the
// columns) that may have one of `ids` as their first value, in file order.
// Only they are parsed: a line whose first value is a plain number not among
// `ids` is passed over by that number alone, which keeps a look-up of a few
// ids in a large file cheap.
QList<QStringList> withIds(const QByteArray &content, const QSet<int> &ids);

} // namespace settings::CatalogueRows
