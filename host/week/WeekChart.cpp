/*
 * Draws a series of hours in layers over one shared geometry. setSeries stores the data and
 * schedules a repaint; paintEvent then runs the layers from back to front. Each layer measures
 * from plotArea and turns hours into pixels through xOf, so shading, bars, line, ticks and the
 * "now" mark stay aligned at any widget size. Nothing is cached between paints.
 */
#include "host/week/WeekChart.h"

#include "host/week/WeekTexts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace host {
namespace {

// The low alpha lets the background show through, so the shading only tints it.
const QColor kNight(40, 60, 120, 36);
const QColor kLine(214, 84, 38);
const QColor kRain(52, 120, 214);
const QColor kNow(200, 30, 30);
// Bars reach the plot's height at this much an hour, or at the wettest hour.
constexpr double kFullBarMm = 2.0;
// Share of the plot's height the bars may take, below the line's band.
constexpr double kBarShare = 0.35;
// Hours between two temperature labels at least, so that none overlap.
constexpr int kLabelSpacing = 3;

} // namespace

WeekChart::WeekChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chart"));
    setAccessibleName(QStringLiteral("График на ближайшие часы"));
    // At this height the plot is 180 - 22 - 26 = 132 pixels high, which leaves the temperature
    // band 132 * 0.65 - 24 = 61.8. Much less height would turn that band negative and the line
    // upside down.
    setMinimumHeight(180);
    // Reachable by Tab, so that a screen reader reads its description.
    setFocusPolicy(Qt::TabFocus);
}

// The summary must describe the same hours as the series, as nothing here derives one from the
// other.
void WeekChart::setSeries(HourSeries series, const QString &summary)
{
    m_series = std::move(series);
    setAccessibleDescription(summary);
    update();
}

// The margins hold what is drawn outside the plot: the "now" caption above, ticks and hour labels
// below, and half of a label centred on either edge.
QRectF WeekChart::plotArea() const
{
    return QRectF(rect()).adjusted(24, 22, -24, -26);
}

// Takes fractions: i is the start of hour i and i + 0.5 its middle. With a plot 600 wide and 48
// hours, an hour is 12.5 pixels and hour 2.5 lies 31.25 from the left. The count is at least 1, so
// an empty series does not divide by zero.
double WeekChart::xOf(double hour) const
{
    const QRectF plot = plotArea();
    const qsizetype count = std::max<qsizetype>(m_series.hours.size(), 1);
    return plot.left() + plot.width() * hour / count;
}

void WeekChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    if (m_series.hours.isEmpty())
        return;
    paintNight(painter);
    paintPrecipitation(painter);
    paintTemperature(painter);
    paintAxis(painter);
    paintNow(painter);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 2));
        // paintTemperature leaves its dot brush set; without this reset the frame would be filled
        // and hide the chart.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void WeekChart::paintNight(QPainter &painter) const
{
    const QRectF plot = plotArea();
    for (int i = 0; i < m_series.hours.size(); ++i) {
        for (const auto &[from, to] : m_series.hours.at(i).night)
            painter.fillRect(
                QRectF(QPointF(xOf(i + from), plot.top()), QPointF(xOf(i + to), plot.bottom())),
                kNight);
    }
}

void WeekChart::paintPrecipitation(QPainter &painter) const
{
    const QRectF plot = plotArea();
    // A floor for the scale, so that light rain does not look heavy: with at most 1 mm an hour the
    // tallest bar takes half the band, while a 5 mm hour stretches the scale to 5.
    double fullBar = kFullBarMm;
    for (const ChartHour &hour : m_series.hours)
        fullBar = std::max(fullBar, hour.precipitation.value_or(0));
    const double band = plot.height() * kBarShare;
    painter.setPen(palette().text().color());
    for (int i = 0; i < m_series.hours.size(); ++i) {
        const ChartHour &hour = m_series.hours.at(i);
        if (hour.precipitation.value_or(0) < 0.1)
            continue;
        QColor colour = kRain;
        // A likelier bar is more solid: a chance of 60 gives 0.74, and an unknown chance counts as
        // 100 and is opaque.
        colour.setAlphaF(0.35 + 0.65 * hour.chance.value_or(100) / 100);
        // At least 2 pixels, so that 0.1 mm beside a very wet hour can still be seen.
        const double height = std::max(2.0, band * *hour.precipitation / fullBar);
        const QRectF bar(
            xOf(i + 0.15), plot.bottom() - height, xOf(i + 0.85) - xOf(i + 0.15), height);
        painter.fillRect(bar, colour);
        // The chance where a wet spell starts.
        const bool starts = i == 0 || m_series.hours.at(i - 1).precipitation.value_or(0) < 0.1;
        // An hour without a value counts as dry, so rain after a gap is labelled anew. The text
        // stands above the whole band, not above its bar, which keeps all chances on one height.
        if (starts && hour.chance)
            painter.drawText(
                QPointF(bar.left(), plot.bottom() - band - 4), WeekTexts::percent(hour.chance));
    }
}

void WeekChart::paintTemperature(QPainter &painter) const
{
    double lowest = 0, highest = 0;
    bool any = false;
    for (const ChartHour &hour : m_series.hours) {
        if (!hour.temperature)
            continue;
        lowest = any ? std::min(lowest, *hour.temperature) : *hour.temperature;
        highest = any ? std::max(highest, *hour.temperature) : *hour.temperature;
        any = true;
    }
    if (!any)
        return;
    const QRectF plot = plotArea();
    // Ends 10 pixels above the bars' band, which leaves room for the chance labels; the 14 at the
    // top make room for the label over the highest point.
    const QRectF band(
        plot.left(), plot.top() + 14, plot.width(), plot.height() * (1 - kBarShare) - 24);
    // At least 4 degrees, so that small changes do not look like swings. A steady 10 gives a scale
    // from 8 to 12 with the line in its middle.
    const double span = std::max(highest - lowest, 4.0);
    const double middle = (highest + lowest) / 2;
    // The hour must have a temperature, as it is read unchecked. For -3 to 5 the share is 0 at 5
    // (top) and 1 at -3 (bottom).
    const auto pointOf = [&](int i) {
        const double share = (middle + span / 2 - *m_series.hours.at(i).temperature) / span;
        return QPointF(xOf(i + 0.5), band.top() + band.height() * share);
    };
    QPainterPath line;
    bool drawing = false;
    for (int i = 0; i < m_series.hours.size(); ++i) {
        if (!m_series.hours.at(i).temperature) {
            // A gap breaks the line instead of being bridged by a made-up slope.
            drawing = false;
            continue;
        }
        drawing ? line.lineTo(pointOf(i)) : line.moveTo(pointOf(i));
        drawing = true;
    }
    painter.strokePath(line, QPen(kLine, 2));
    painter.setPen(palette().text().color());
    for (int i : m_series.turns(kLabelSpacing)) {
        const QPointF point = pointOf(i);
        painter.setBrush(kLine);
        painter.drawEllipse(point, 2.5, 2.5);
        const QRectF label(point.x() - 30, point.y() - 22, 60, 18);
        painter.drawText(label, Qt::AlignCenter,
            WeekTexts::degrees(m_series.hours.at(i).temperature) + QChar(0x00B0));
    }
}

void WeekChart::paintAxis(QPainter &painter) const
{
    const QRectF plot = plotArea();
    painter.setPen(palette().mid().color());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.setPen(palette().text().color());
    for (int i = 0; i < m_series.hours.size(); ++i) {
        const QDateTime &time = m_series.hours.at(i).time;
        // Labels fall on 00, 06, 12 and 18 by the hours' own clock, wherever the series starts;
        // midnight shows the new date instead.
        if (!time.isValid() || time.time().hour() % 6 != 0 || time.time().minute() != 0)
            continue;
        const double x = xOf(i);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        const QString text = time.time().hour() == 0
            ? time.date().toString(QStringLiteral("dd.MM"))
            : time.time().toString(QStringLiteral("HH:mm"));
        painter.drawText(QRectF(x - 30, plot.bottom() + 5, 60, 18), Qt::AlignCenter, text);
    }
}

void WeekChart::paintNow(QPainter &painter) const
{
    if (!m_series.now)
        return;
    const QRectF plot = plotArea();
    // On the same scale as the hours: 1.5 is the middle of the second one.
    const double x = xOf(*m_series.now);
    painter.setPen(QPen(kNow, 1.5));
    painter.drawLine(QPointF(x, plot.top() - 4), QPointF(x, plot.bottom()));
    painter.drawText(QPointF(x + 3, plot.top() - 8), QStringLiteral("сейчас"));
}

} // namespace host
