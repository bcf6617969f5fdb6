#pragma once

#include "host/week/HourSeries.h"

#include <QWidget>

namespace host {

// The next hours as a chart: the temperature as a line with its values where
// it turns, precipitation as bars with their chance, night shaded, "now"
// marked. Drawn in the widget's own coordinates, so it is sharp at any
// device pixel ratio. Its accessible description tells the same in words.
class WeekChart final : public QWidget {
    Q_OBJECT
public:
    explicit WeekChart(QWidget *parent = nullptr);

    void setSeries(HourSeries series, const QString &summary);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF plotArea() const;
    double xOf(double hour) const;
    void paintNight(QPainter &painter) const;
    void paintPrecipitation(QPainter &painter) const;
    void paintTemperature(QPainter &painter) const;
    void paintAxis(QPainter &painter) const;
    void paintNow(QPainter &painter) const;

    HourSeries m_series;
};

} // namespace host
