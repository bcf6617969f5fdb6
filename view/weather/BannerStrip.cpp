/*
 * Builds the banner strip from child items within one fixed rectangle and maps each `Element` to
 * its item. The visibility of those items is the strip's state: `setElementVisible` changes it and
 * `spokenText` reads it back to choose the words, so no separate state has to be kept in step. The
 * picture holder has no `Element` of its own and is reached through `showPicture`.
 */
#include "view/weather/BannerStrip.h"

#include "view/display/Button.h"
#include "view/display/Mask.h"
#include "view/display/PictureHolder.h"
#include "view/display/Spinner.h"
#include "view/display/TextField.h"
#include "view/weather/DefaultBannerPicture.h"
#include "view/weather/UpdateNotice.h"

namespace weather {
namespace {

const QRectF kStrip(0, 0, BannerStrip::WIDTH, BannerStrip::HEIGHT);
constexpr QRgb kBandColour = 0xff12526e;

QPainterPath wholeStrip()
{
    QPainterPath path;
    path.addRect(kStrip);
    return path;
}

} // namespace

const QString BannerStrip::FAULT_TEXT = QStringLiteral("Отсутствует связь с сервером");

// Each item is a child of the strip, which deletes it. At equal z values Qt draws later siblings
// over earlier ones, so the order in which they are created matters.
BannerStrip::BannerStrip(display::FrameClock &frames, QGraphicsItem *parent)
    : QGraphicsObject(parent),
      m_mask(new display::Mask(kStrip, this)),
      m_dummy(new display::PictureHolder(
          QStringLiteral("dummy"), kStrip, kBandColour, *m_mask, frames, PICTURE_FADE_MS, this)),
      m_container(new DefaultBannerPicture(this)),
      m_fault(new display::TextField(QStringLiteral("fault_txt"), display::TextStyle::BannerFault,
          {2, 23}, {468, 22.2}, this)),
      m_loading(new display::Spinner(QStringLiteral("loading"), frames, this)),
      m_update(new UpdateNotice(frames, this)),
      m_click(new display::Button(QStringLiteral("click"), wholeStrip(), this))
{
    setObjectName(QStringLiteral("banner"));
    // The strip itself neither paints nor takes mouse buttons; both are left to its children.
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    m_fault->setText(FAULT_TEXT);
    m_loading->setPos(WIDTH / 2, HEIGHT / 2);
    m_update->setPos(WIDTH / 2, HEIGHT / 2);
    // The default picture and the click area stay visible, which matches the state the banner
    // logic sets at its start.
    for (Element hidden : {Element::Loading, Element::Fault, Element::Update})
        setElementVisible(hidden, false);
    // The arrows turn whenever they are shown.
    m_loading->play();
}

void BannerStrip::setElementVisible(Element element, bool visible)
{
    item(element)->setVisible(visible);
}

bool BannerStrip::isElementVisible(Element element) const
{
    // `isVisible` would be false for every element while the strip or a parent of it is hidden;
    // this asks only about the items below the strip.
    return item(element)->isVisibleTo(this);
}

void BannerStrip::showPicture(const QImage &picture)
{
    m_dummy->showPicture(picture);
}

QString BannerStrip::spokenText() const
{
    // Checked before the fault, since a banner load can fail while the notice is up and leave both
    // visible.
    if (isElementVisible(Element::Update))
        return UpdateNotice::LINE + QStringLiteral(", ") + UpdateNotice::LINK;
    if (isElementVisible(Element::Fault))
        return FAULT_TEXT;
    // The stored text may belong to a picture that has not come yet, so it is held back while the
    // arrows or the default picture are visible.
    const bool pictureShown
        = !isElementVisible(Element::Loading) && !isElementVisible(Element::Container);
    return pictureShown ? m_pictureText : QString();
}

void BannerStrip::fadeInUpdate()
{
    m_update->fadeIn();
}

void BannerStrip::setClickHandler(ClickHandler handler)
{
    m_click->setHandler(std::move(handler));
}

QRectF BannerStrip::boundingRect() const
{
    return kStrip;
}

QGraphicsItem *BannerStrip::item(Element element) const
{
    switch (element) {
    case Element::Container:
        return m_container;
    case Element::Loading:
        return m_loading;
    case Element::Fault:
        return m_fault;
    case Element::Update:
        return m_update;
    case Element::Click:
        return m_click;
    }
    // Reached only by a value outside the cases above, so that callers still get an item to use.
    return m_click;
}

} // namespace weather
