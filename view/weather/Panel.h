#pragma once

#include "view/display/Fade.h"
#include "view/weather/PanelView.h"

#include <QGraphicsObject>

namespace display {
class ConditionIcon;
class TextField;
struct TextStyle;
} // namespace display

namespace weather {

// A forecast panel: a title, the condition's description and its picture,
// filled from one period and faded in. Subclasses place the fields and add
// their own texts.
class Panel : public QGraphicsObject, public virtual PanelView {
    Q_OBJECT
public:
    // Where a panel kind puts its title, description and picture.
    struct Field {
        QPointF origin;
        QSizeF box;
        qreal verticalScale = 1;
    };
    struct Layout {
        Field title;
        Field type;
        QPointF iconAnchor;
        QSizeF iconScale;
    };

    // Selects the condition picture by the period's code. A code the view
    // does not know blanks the picture; the rest of the update goes on.
    void setInfo(const Period &period) override;
    void show() override;
    void clear() override;
    void hide();

    // A panel has no background: only its texts and picture draw.
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }

protected:
    Panel(const QString &name, display::FrameClock &frames, const Layout &layout,
        const display::TextStyle &titleStyle, const display::TextStyle &typeStyle,
        QGraphicsItem *parent);

    static display::TextField *addField(const QString &name, const display::TextStyle &style,
        const Field &field, QGraphicsItem *panel);

    display::TextField *const title_txt;
    display::TextField *const type_txt;
    display::ConditionIcon *const icon;

private:
    display::Fade m_fade;
};

} // namespace weather
