#include "view/weather/PanelBig.h"

#include "platform/Clock.h"
#include "view/display/CachedDropShadow.h"
#include "view/display/ConditionIcon.h"
#include "view/display/TextField.h"
#include "view/weather/Reading.h"
#include "view/weather/Utils.h"

namespace weather {
namespace {

using display::TextStyle;

// Both line blocks at the right are scaled a hair short, as laid out.
constexpr qreal kDetailsScale = 0.9992;
constexpr QPointF kDetailsOrigin {226, 170};

const Panel::Layout kLayout {
    {{226, 34.1}, {230.5, 71}, kDetailsScale}, // title_txt
    {{4, 184}, {204.1, 53}}, // type_txt
    {102, 109.95}, // icon anchor
    {1.4, 1.4}, // icon scale
};

bool present(const Period &period, const QString &name)
{
    return !period.attribute(name).isEmpty();
}

// 0, 0.0 and every other form of zero.
bool zero(const QString &value)
{
    bool number = false;
    return value.toDouble(&number) == 0 && number;
}

// A wind speed that is missing, empty or any form of zero means calm.
bool calm(const Period &period)
{
    const QString windSpeed = period.attribute(QStringLiteral("wind_speed"));
    return windSpeed.isEmpty() || zero(windSpeed);
}

// "осадки 80%, 1.2 мм": the chance and, when some falls, the amount, as
// received; empty when the period gives neither.
QString precipitationLine(const Period &period)
{
    QStringList parts;
    if (present(period, QStringLiteral("precip_chance")))
        parts << Reading::shown(period, QStringLiteral("precip_chance")) + QLatin1Char('%');
    const QString amount = period.attribute(QStringLiteral("precip"));
    if (!amount.isEmpty() && (!zero(amount) || parts.isEmpty()))
        parts << Reading::shown(period, QStringLiteral("precip")) + QStringLiteral(" мм");
    return parts.isEmpty()
        ? QString()
        : QStringLiteral("осадки ") + parts.join(QStringLiteral(", ")) + QLatin1Char('\n');
}

} // namespace

PanelBig::PanelBig(display::FrameClock &frames, const platform::Clock &clock, QGraphicsItem *parent)
    : Panel(QStringLiteral("panelBig"), frames, kLayout, TextStyle::DetailsBig,
        TextStyle::ConditionBig, parent),
      m_clock(clock),
      description_txt(addField(QStringLiteral("description_txt"), TextStyle::DetailsBig,
          {kDetailsOrigin, {230.5, 63}, kDetailsScale}, this)),
      temp_txt(addField(
          QStringLiteral("temp_txt"), TextStyle::TemperatureBig, {{210, 73}, {253.1, 107}}, this)),
      m_shadow(display::CachedDropShadow::attachTo(*this))
{
    temp_txt->setLetterSpacing(-2);
    // Back to front: description, details, temperature, title, picture.
    QGraphicsItem *const order[] = {type_txt, description_txt, temp_txt, title_txt, icon};
    for (int i = 3; i >= 0; --i)
        order[i]->stackBefore(order[i + 1]);
}

void PanelBig::setLocation(const QString &city)
{
    // One line, so that a long name never pushes the date out of the box.
    title_txt->setText(title_txt->elided(city) + QLatin1Char('\n'));
    m_shadow->contentChanged();
}

void PanelBig::setInfo(const Period &period)
{
    Panel::setInfo(period);
    const QDateTime now = m_clock.now();
    const QDate today = now.date();
    title_txt->appendText(
        QStringLiteral("%1.%2.%3\n%4\n%5\n")
            .arg(today.day())
            .arg(today.month())
            .arg(today.year(), 4, 10, QLatin1Char('0'))
            .arg(Utils::getNameOfWeekday(today.dayOfWeek() % 7), Utils::timeFormat(now)));
    // A precipitation line goes above the wind: the lines below it stay in place.
    const bool precipitation = !precipitationLine(period).isEmpty();
    description_txt->setTextOrigin({kDetailsOrigin.x(),
        kDetailsOrigin.y() - (precipitation ? description_txt->lineStep() * kDetailsScale : 0)});
    description_txt->setText(detailsText(period));
    if (present(period, QStringLiteral("desc")))
        type_txt->setText(period.attribute(QStringLiteral("desc")));
    temp_txt->setText(
        present(period, QStringLiteral("temp")) ? Reading::temperature(period) : QString());
    m_shadow->contentChanged();
}

void PanelBig::clear()
{
    Panel::clear();
    description_txt->setText(QString());
    temp_txt->setText(QString());
    m_shadow->contentChanged();
}

QString PanelBig::detailsText(const Period &period)
{
    QString text = precipitationLine(period);
    text += calm(period) ? QStringLiteral("безветренно\n")
                         : QStringLiteral("ветер ") + Reading::shown(period, QStringLiteral("wind_speed"))
            + QStringLiteral("м/с\n");
    if (present(period, QStringLiteral("humidity")))
        text += QStringLiteral("влажность ") + Reading::shown(period, QStringLiteral("humidity"))
            + QStringLiteral("%\n");
    if (present(period, QStringLiteral("pressure")))
        text += QStringLiteral("давление ") + Reading::shown(period, QStringLiteral("pressure"))
            + QStringLiteral(" мм. рт. ст.\n");
    return text;
}

} // namespace weather
