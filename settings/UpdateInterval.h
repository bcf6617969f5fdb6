#pragma once

#include <QStringList>

// The entries of the interval list and the minutes stored for each.
namespace settings::UpdateInterval {

// "каждую минуту" ... "каждые 8 часов", in list order.
QStringList texts();
// Minutes of the entry at `index`; 1 (the first entry) for anything else.
int minutes(int index);
// The entry for stored minutes; 0, "каждую минуту", for any value not listed.
int indexOf(int minutes);

} // namespace settings::UpdateInterval
