#pragma once

#include <QRect>
#include <QUrl>

namespace platform {

// What the program asks of the desktop besides its own windows.
class Desktop {
public:
    virtual ~Desktop() = default;
    // The screen's rectangle without panels and docks.
    virtual QRect workArea() const = 0;
    // The whole screen that holds the work area, panels included; where it
    // is not known, the work area.
    virtual QRect screenArea() const { return workArea(); }
    // Opens a web page in the user's browser. Only http and https addresses
    // are opened; anything else is refused (false).
    virtual bool openUrl(const QUrl &url) = 0;
    // The longest gap between the two clicks of a double click.
    virtual int doubleClickIntervalMs() const = 0;
};

// True for the only addresses the program ever hands to the browser.
inline bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace platform
