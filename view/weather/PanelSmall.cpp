/*
 * Fills a small panel from one period: the base class picks the picture, then the description is
 * written and placed by its length, and the title is joined from day, part of the day and
 * temperature.
 */
#include "view/weather/PanelSmall.h"

#include "view/display/TextField.h"
#include "view/weather/Reading.h"
#include "view/weather/Utils.h"

#include <QStringList>

namespace weather {
namespace {

const Panel::Layout kLayout {
    {{2, 98}, {116, 19.9}}, // title_txt
    {{2, 80.95}, {116, 31}}, // type_txt, moved by each update
    {57, 42}, // icon anchor
    {0.4492, 0.45}, // icon scale
};

} // namespace

PanelSmall::PanelSmall(const QString &name, display::FrameClock &frames,
    const platform::Clock &clock, QGraphicsItem *parent)
    : Panel(name, frames, kLayout, display::TextStyle::TitleSmall,
        display::TextStyle::ConditionSmall, parent),
      m_clock(clock)
{ }

void PanelSmall::setInfo(const Period &period)
{
    Panel::setInfo(period);
    const QString description = period.attribute(QStringLiteral("desc"));
    type_txt->setText(description);
    // Counts code points, so a surrogate pair is one character. Fourteen characters stay at y 79,
    // fifteen move up to y 63.
    const bool twoLines = description.toUcs4().size() > ONE_LINE_CHARACTERS;
    type_txt->setTextOrigin({type_txt->textOrigin().x(), twoLines ? TWO_LINES_Y : ONE_LINE_Y});
    title_txt->setText(titleText(period, m_clock));
}

QString PanelSmall::titleText(const Period &period, const platform::Clock &clock)
{
    const QDateTime date = Utils::parseDate(period.attribute(QStringLiteral("date")));
    QStringList parts {Utils::getDayOfWeek(date, clock), Utils::getStrDayTime(date),
        Reading::temperature(period)};
    // A null QString equals an empty one, so both kinds go and join leaves no stray comma.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

} // namespace weather
