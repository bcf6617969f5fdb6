/*
 * Shows one day as a row of fixed columns. The constructor turns the day's attributes into
 * finished strings and loads the picture once, so painting only places them and never reads the
 * day again. A changed day therefore needs a new row.
 */
#include "host/week/WeekDayRow.h"

#include "assets/AssetPaths.h"
#include "host/week/WeekReply.h"
#include "host/week/WeekTexts.h"
#include "view/display/ConditionIcon.h"
#include "view/weather/Reading.h"

#include <QPainter>

namespace host {
namespace {

using weather::Reading;

const QColor kDisc(70, 120, 180);

// A missing number still yields text, so the strings joined from it keep their shape.
QString numberOf(const weather::Period &day, const char *name)
{
    return WeekTexts::amount(Reading::number(day, QString::fromLatin1(name)));
}

} // namespace

WeekDayRow::WeekDayRow(const weather::Period &day, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("day"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(WeekTexts::dayLine(day));
    setToolTip(day.attribute(QStringLiteral("desc")).simplified());
    m_date = WeekTexts::weekdayAndDate(WeekReply::dateOf(day));
    m_day = WeekTexts::degrees(Reading::number(day, QStringLiteral("temp_max"))) + QChar(0x00B0);
    m_night = WeekTexts::degrees(Reading::number(day, QStringLiteral("temp_min"))) + QChar(0x00B0);
    m_precipitation = WeekTexts::percent(Reading::number(day, QStringLiteral("precip_chance")))
        + QStringLiteral(", ") + numberOf(day, "precip") + QStringLiteral(" мм");
    const QString point = WeekTexts::compassPoint(Reading::number(day, QStringLiteral("wind_dir")));
    // The space goes in only with a direction, so a row without one ends at the unit.
    m_wind = numberOf(day, "wind_speed") + QStringLiteral(" м/с")
        + (point.isEmpty() ? QString() : QLatin1Char(' ') + point);
    const QString icon = day.attribute(QStringLiteral("icon"));
    // The name comes from the reply, so it becomes a picture path only when it is a known label.
    // Otherwise the renderer stays unloaded and paintPicture draws the bare disc.
    if (!icon.isEmpty() && display::ConditionIcon::frameLabels().contains(icon))
        m_picture.load(assets::conditionPicture(icon));
    setMinimumHeight(sizeHint().height());
}

void WeekDayRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    if (hasFocus()) {
        painter.fillRect(area, palette().highlight());
        painter.setPen(palette().highlightedText().color());
    } else {
        painter.setPen(palette().text().color());
    }
    const int middle = area.height() / 2;
    // Each text gets the full row height and is centred in it, so the columns share one middle
    // line however tall the row is.
    const auto text = [&](int left, int width, const QString &value, int flags = Qt::AlignLeft) {
        painter.drawText(QRect(left, 0, width, area.height()), flags | Qt::AlignVCenter, value);
    };
    text(12, 200, m_date);
    paintPicture(painter, QRectF(216, middle - 18, 36, 36));
    QFont bold = painter.font();
    bold.setBold(true);
    // Taken before the bold font is set, so it is still the row's normal one.
    const QFont plain = painter.font();
    painter.setFont(bold);
    text(262, 50, m_day, Qt::AlignRight);
    painter.setFont(plain);
    text(318, 50, m_night, Qt::AlignRight);
    text(388, 120, m_precipitation);
    // The last column takes the remaining width, 88 pixels in a row of 600, and never less than
    // 80.
    text(508, std::max(area.width() - 512, 80), m_wind);
}

void WeekDayRow::paintPicture(QPainter &painter, const QRectF &disc)
{
    // The texts drawn after the picture need the pen chosen for the focus state; left at NoPen,
    // they would not appear.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDisc);
    painter.drawEllipse(disc);
    if (m_picture.isValid()) {
        // Without this a picture that is not square would be stretched to fill the 26 by 26 pixels
        // inside the disc.
        m_picture.setAspectRatioMode(Qt::KeepAspectRatio);
        m_picture.render(&painter, disc.adjusted(5, 5, -5, -5));
    }
    painter.restore();
}

} // namespace host
