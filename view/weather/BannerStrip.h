#pragma once

#include "view/weather/BannerStripView.h"

#include <QGraphicsObject>

namespace display {
class Button;
class FrameClock;
class Mask;
class PictureHolder;
class Spinner;
class TextField;
} // namespace display

namespace weather {

class DefaultBannerPicture;
class UpdateNotice;

// The drawn banner strip, 468 x 60, back to front: the mask, the holder of
// the downloaded picture (`dummy`), the default picture (`container`), the
// no-connection text (`fault_txt`), the turning arrows (`loading`), the
// update notice (`update`) and the transparent click area (`click`). It
// starts as the banner logic sets it up: the default picture and the click
// area shown, the rest hidden, no picture.
class BannerStrip final : public QGraphicsObject, public BannerStripView {
    Q_OBJECT
    // What a screen reader reads of the strip: the notice or fault shown, or
    // what the downloaded picture says.
    Q_PROPERTY(QString spokenText READ spokenText)
public:
    static constexpr qreal WIDTH = 468;
    static constexpr qreal HEIGHT = 60;
    static constexpr int PICTURE_FADE_MS = 2000;
    static const QString FAULT_TEXT;

    explicit BannerStrip(display::FrameClock &frames, QGraphicsItem *parent = nullptr);

    void setElementVisible(Element element, bool visible) override;
    bool isElementVisible(Element element) const override;
    void showPicture(const QImage &picture) override;
    void setPictureText(const QString &text) override { m_pictureText = text; }
    QString spokenText() const;
    void fadeInUpdate() override;
    void setClickHandler(ClickHandler handler) override;

    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }

private:
    QGraphicsItem *item(Element element) const;

    display::Mask *const m_mask;
    display::PictureHolder *const m_dummy;
    DefaultBannerPicture *const m_container;
    display::TextField *const m_fault;
    display::Spinner *const m_loading;
    UpdateNotice *const m_update;
    display::Button *const m_click;
    QString m_pictureText;
};

} // namespace weather
