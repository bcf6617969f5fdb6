#include "platform/Announcer.h"

#include <QAccessibleWidget>
#include <QEvent>

namespace platform {
namespace {

QAccessibleInterface *notification(const QString &className, QObject *object)
{
    auto *announcer = qobject_cast<Announcer *>(object);
    return announcer && className == QLatin1String("platform::Announcer")
        ? new QAccessibleWidget(announcer, QAccessible::Notification)
        : nullptr;
}

} // namespace

Announcer::Announcer(QWidget &window) : QWidget(&window)
{
    // Gone with the window, so that the next showing of the window does not
    // bring the last text back.
    window.installEventFilter(this);
    static const bool readable = (QAccessible::installFactory(&notification), true);
    Q_UNUSED(readable);
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide)
        hide();
    return QWidget::eventFilter(watched, event);
}

void Announcer::announce(const QString &text)
{
    setAccessibleName(text);
    // Shown again, so that it appears anew.
    hide();
    show();
    lower();
}

} // namespace platform
