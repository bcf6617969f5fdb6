/*
 * Holds what the panel kinds share. The constructor builds title, description and picture as
 * children of the panel, setInfo touches only the picture and leaves the texts to subclasses, and
 * show and hide both go through one Fade. Filling a panel does not show it; that takes a separate
 * call.
 */
#include "view/weather/Panel.h"

#include "view/LogAdapter.h"
#include "view/display/ConditionIcon.h"
#include "view/display/TextField.h"

namespace weather {

Panel::Panel(const QString &name, display::FrameClock &frames, const Layout &layout,
    const display::TextStyle &titleStyle, const display::TextStyle &typeStyle,
    QGraphicsItem *parent)
    : QGraphicsObject(parent),
      title_txt(addField(QStringLiteral("title_txt"), titleStyle, layout.title, this)),
      type_txt(addField(QStringLiteral("type_txt"), typeStyle, layout.type, this)),
      icon(new display::ConditionIcon(this)),
      m_fade(*this, frames)
{
    setObjectName(name);
    // The panel draws nothing itself; the flag spares the scene a paint call while the children
    // still draw.
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    icon->setPos(layout.iconAnchor);
    icon->setTransform(QTransform::fromScale(layout.iconScale.width(), layout.iconScale.height()));
}

// Runs inside member initialisers, PanelBig's included, so it relies on nothing but its arguments.
display::TextField *Panel::addField(
    const QString &name, const display::TextStyle &style, const Field &field, QGraphicsItem *panel)
{
    auto *text = new display::TextField(name, style, field.origin, field.box, panel);
    text->setVerticalScale(field.verticalScale);
    return text;
}

void Panel::setInfo(const Period &period)
{
    const QString code = period.attribute(QStringLiteral("icon"));
    if (!icon->select(code))
        LogAdapter::debug(objectName() + QStringLiteral(": no picture for condition \"") + code
            + QLatin1Char('"'));
}

void Panel::clear()
{
    title_txt->setText(QString());
    type_txt->setText(QString());
    icon->select(QString());
}

void Panel::show()
{
    m_fade.show();
}

void Panel::hide()
{
    m_fade.hide();
}

} // namespace weather
