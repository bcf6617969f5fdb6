#include "platform/PlayerControl.h"

#include "platform/Error.h"
#include "platform/FreedMemory.h"
#include "platform/InvokeEnvelope.h"
#include "platform/WindowManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace platform {

PlayerControl::PlayerControl(
    Clock &clock, Desktop &desktop, HttpClient &http, QString serviceUrl, QWidget *parent)
    : QWidget(parent),
      m_context {*this, clock, desktop, http, std::move(serviceUrl)}
{
    setObjectName(QStringLiteral("flashControl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

PlayerControl::~PlayerControl()
{
    // The movie's widgets belong to this control's layout; drop the movie
    // while the control still stands.
    m_movie.reset();
}

void PlayerControl::loadMovie(const MovieLoader &loader)
{
    m_callbacks.clear();
    m_movie.reset();
    m_movie = loader(m_context);
    if (QWidget *display = m_movie ? m_movie->display() : nullptr)
        layout()->addWidget(display);
    if (m_movie)
        m_movie->setOnScreen(isVisible());
}

QString PlayerControl::callFunction(const QString &request)
{
    const auto envelope = InvokeEnvelope::fromXml(request);
    if (!m_movie || !envelope || !m_callbacks.contains(envelope->name))
        throw Error(tr("Ошибка вызова функции представления: %1")
                        .arg(envelope ? envelope->name : tr("неверный запрос")));
    const auto answer = m_callbacks.value(envelope->name)(envelope->arguments);
    return answer ? encodeStringAnswer(*answer) : QStringLiteral("<undefined/>");
}

void PlayerControl::setReturnValue(const QString &answer)
{
    m_returnValue = answer;
}

void PlayerControl::addCallback(const QString &name, Callback callback)
{
    m_callbacks.insert(name, std::move(callback));
}

std::optional<QString> PlayerControl::call(const QString &name, const QStringList &arguments)
{
    m_returnValue.reset();
    emit flashCall(InvokeEnvelope{name, arguments}.toXml());
    const auto answer = std::exchange(m_returnValue, std::nullopt);
    return answer ? decodeStringAnswer(*answer) : std::nullopt;
}

bool PlayerControl::transparencyAvailable() const
{
    // Without a compositing manager translucent pixels come out black.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->depth() >= 16 && WindowManager::compositing();
}

void PlayerControl::setMakeParentTransparent(bool on)
{
    if (on == m_parentTransparent || (on && !transparencyAvailable()))
        return;
    m_parentTransparent = on;
    QWidget *parentWindow = window();
    const bool wasVisible = parentWindow->isVisible();
    const QRect frame = parentWindow->frameGeometry();
    parentWindow->setAttribute(Qt::WA_TranslucentBackground, on);
    parentWindow->setWindowFlag(Qt::FramelessWindowHint, on);
    // Window managers that keep managed windows on the screen and off the
    // panels (Mutter, KWin, xfwm4 on mapping) would stop the slide at the
    // corner; a frameless popup is the program's alone to place, as menus are.
    parentWindow->setWindowFlag(Qt::X11BypassWindowManagerHint, on);
    // The window keeps its outer size and place; the control fills all of it.
    parentWindow->setGeometry(frame);
    if (wasVisible)
        parentWindow->show();
}

void PlayerControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_movie)
        m_movie->setOnScreen(true);
}

void PlayerControl::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_movie)
        m_movie->setOnScreen(false);
    // What the hidden window let go of (its pictures, mostly) goes back to the
    // system instead of staying in the heap for a show that may be hours away.
    returnFreedMemory();
}

} // namespace platform
