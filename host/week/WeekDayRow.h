#pragma once

#include "view/weather/Period.h"

#include <QSvgRenderer>
#include <QWidget>

namespace host {

// One day of the week as a row: weekday and date, the condition picture, the
// day's and night's temperatures, precipitation and wind. It takes the
// keyboard's focus, and a screen reader reads it as one line.
class WeekDayRow final : public QWidget {
    Q_OBJECT
public:
    explicit WeekDayRow(const weather::Period &day, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {600, 46}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPicture(QPainter &painter, const QRectF &disc);

    QString m_date;
    QString m_day;
    QString m_night;
    QString m_precipitation;
    QString m_wind;
    // The popup's picture, read only for a known condition.
    QSvgRenderer m_picture;
};

} // namespace host
