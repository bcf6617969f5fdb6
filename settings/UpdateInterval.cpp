/*
 * Translates between list positions and minutes through one table, whose order is the order shown
 * to the user. The two directions agree for listed values: indexOf(60) is 3 and minutes(3) is 60.
 */
#include "settings/UpdateInterval.h"

#include <array>

namespace settings::UpdateInterval {

namespace {

struct Entry {
    const char *text;
    int minutes;
};

constexpr std::array<Entry, 7> kEntries{{{"каждую минуту", 1},
                                         {"каждые 10 минут", 10},
                                         {"каждые 30 минут", 30},
                                         {"каждый час", 60},
                                         {"каждые 2 часа", 120},
                                         {"каждые 4 часа", 240},
                                         {"каждые 8 часов", 480}}};

} // namespace

QStringList texts()
{
    QStringList result;
    for (const Entry &entry : kEntries)
        result << QString::fromUtf8(entry.text);
    return result;
}

int minutes(int index)
{
    // An index of -1, which a combo box reports when nothing is selected, also gives 1 minute.
    return index >= 0 && index < static_cast<int>(kEntries.size()) ? kEntries[index].minutes
                                                                     : kEntries[0].minutes;
}

int indexOf(int minutes)
{
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        if (kEntries[i].minutes == minutes)
            return static_cast<int>(i);
    }
    // A stored 45 or -1 ends up here, and minutes(0) would then turn it into 1.
    return 0;
}

} // namespace settings::UpdateInterval
