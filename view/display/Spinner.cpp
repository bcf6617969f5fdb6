/*
 * Plays a looping 30-frame turn of an SVG picture, working out the frame from the clock's frame
 * number instead of counting ticks. Starting, stopping and changes of visibility all end in one
 * routine that subscribes to the clock or leaves it. Because the position comes from elapsed time,
 * ticks missed while hidden cost nothing.
 */
#include "view/display/Spinner.h"

#include "assets/AssetPaths.h"

#include <QPainter>

#include <cmath>

namespace display {
namespace {

// The picture's viewBox, centred on the point it turns about.
const QRectF kViewBox(-13, -12, 26, 24);

} // namespace

Spinner::Spinner(const QString &name, FrameClock &frames, QGraphicsItem *parent)
    : QGraphicsObject(parent),
      m_frames(frames),
      m_picture(assets::spinnerPicture())
{
    setObjectName(name);
    setAcceptedMouseButtons(Qt::NoButton);
}

Spinner::~Spinner()
{
    // The clock is still called here, so it must outlive the spinner.
    m_frames.remove(*this);
}

void Spinner::play()
{
    if (m_playing)
        return;
    m_playing = true;
    m_playedFrom = m_frames.frame();
    listenWhileShown();
}

void Spinner::stop()
{
    if (!m_playing)
        return;
    // Must run before m_playing is cleared, since a stopped clip reports only its rest frame and
    // the time just played would be lost.
    onFrame(m_frames.frame());
    m_restFrame = m_shownFrame;
    m_playing = false;
    listenWhileShown();
}

qreal Spinner::angleOfFrame(int frame)
{
    // Frame 1 gives 0 and frame 30 gives 180 degrees.
    return (frame - 1) * 180.0 / (FRAMES - 1);
}

QRectF Spinner::boundingRect() const
{
    // Any turn of the viewBox about its centre.
    const qreal radius = std::hypot(kViewBox.width(), kViewBox.height()) / 2;
    return QRectF(-radius, -radius, 2 * radius, 2 * radius);
}

void Spinner::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->rotate(angleOfFrame(m_shownFrame));
    m_picture.render(painter, kViewBox);
}

QVariant Spinner::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemVisibleHasChanged) {
        // No ticks came while hidden, so the frame is brought up to date before drawing resumes.
        if (m_playing && isVisible())
            onFrame(m_frames.frame());
        listenWhileShown();
    }
    return QGraphicsObject::itemChange(change, value);
}

int Spinner::frameAt(qint64 frame) const
{
    if (!m_playing)
        return m_restFrame;
    // Resting on 29 and played for 3 ticks: (28 + 3) % 30 + 1 = 2.
    return static_cast<int>((m_restFrame - 1 + (frame - m_playedFrom)) % FRAMES) + 1;
}

void Spinner::onFrame(qint64 frame)
{
    const int shown = frameAt(frame);
    if (shown == m_shownFrame)
        return;
    m_shownFrame = shown;
    update();
}

void Spinner::listenWhileShown()
{
    if (m_playing && isVisible())
        m_frames.add(*this);
    else
        m_frames.remove(*this);
}

} // namespace display
