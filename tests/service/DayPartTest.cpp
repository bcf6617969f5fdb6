/*
 * Checks how hours map to the four parts of the day, and how the four parts after a given moment
 * follow each other. The part already under way is never among them, so the four together cover 24
 * hours from the next boundary on.
 */
#include "service/DayPart.h"

#include <gtest/gtest.h>

using service::DayPart;

namespace {

// A wall-clock time in December 2026, held as UTC so that no change to or from summer time can
// shift it.
QDateTime wall(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC);
}

} // namespace

TEST(DayPart, HourBoundaries)
{
    // The first and last hour of each part, so a boundary moved by one hour fails.
    const std::pair<int, DayPart> table[] = {
        {0, DayPart::Night},
        {3, DayPart::Night},
        {4, DayPart::Morning},
        {9, DayPart::Morning},
        {10, DayPart::Day},
        {19, DayPart::Day},
        {20, DayPart::Evening},
        {23, DayPart::Evening},
    };
    for (const auto &[hour, part] : table)
        EXPECT_EQ(service::dayPartOfHour(hour), part) << hour;
}

TEST(DayPart, FollowingPartsCrossMidnight)
{
    struct Case {
        QDateTime now;
        DayPart first;
        QDateTime firstStart;
        QDateTime lastEnd;
    };
    // At 12:00 the day is under way, so the list is evening from 20:00, night from 0:00, morning
    // from 4:00 and day from 10:00 to 20:00. A moment exactly on a boundary belongs to the part it
    // opens: at 20:00 the night comes first.
    const Case cases[] = {
        {wall(16, 0, 0), DayPart::Morning, wall(16, 4), wall(17, 4)},
        {wall(16, 3, 59), DayPart::Morning, wall(16, 4), wall(17, 4)},
        {wall(16, 9, 30), DayPart::Day, wall(16, 10), wall(17, 10)},
        {wall(16, 12, 0), DayPart::Evening, wall(16, 20), wall(17, 20)},
        {wall(16, 20, 0), DayPart::Night, wall(17, 0), wall(18, 0)},
        {wall(16, 23, 59), DayPart::Night, wall(17, 0), wall(18, 0)},
        {wall(31, 22, 0), DayPart::Night, QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(2027, 1, 2), QTime(0, 0), Qt::UTC)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        const auto spans = service::followingDayParts(c.now);
        EXPECT_EQ(spans[0].part, c.first);
        EXPECT_EQ(spans[0].start, c.firstStart);
        EXPECT_EQ(spans[3].end, c.lastEnd);
        // With each span starting where the last one ended, checking the first start and the last
        // end is enough. The remainder takes the evening back to the night.
        for (size_t i = 1; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].start, spans[i - 1].end);
            EXPECT_EQ(
                static_cast<int>(spans[i].part), (static_cast<int>(spans[i - 1].part) + 1) % 4);
        }
    }
}
