#include "platform/QtDesktop.h"

#include "platform/Logging.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

namespace platform {

QRect QtDesktop::workArea() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect QtDesktop::screenArea() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

bool QtDesktop::openUrl(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qCWarning(lcPlatform) << "Refused to open a non-web address:" << url.toDisplayString();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

int QtDesktop::doubleClickIntervalMs() const
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace platform
