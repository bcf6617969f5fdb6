#pragma once

#include "view/weather/ClickHandler.h"

class QImage;
class QString;

namespace weather {

// The drawn banner strip as its logic sees it: the elements it shows and
// hides, the holder of the downloaded picture and the click area.
class BannerStripView {
public:
    enum class Element {
        Container, // the default banner picture
        Loading,   // the turning arrows while the banner loads
        Fault,     // "Отсутствует связь с сервером"
        Update,    // the update notice
        Click,     // the transparent area that takes the clicks
    };

    virtual ~BannerStripView() = default;

    virtual void setElementVisible(Element element, bool visible) = 0;
    virtual bool isElementVisible(Element element) const = 0;
    // Puts the picture into the holder and fades it in from transparent over
    // two seconds (quadratic ease-in), restarting a fade under way.
    virtual void showPicture(const QImage &picture) = 0;
    // What the picture says, for screen readers.
    virtual void setPictureText(const QString &) { }
    // Fades the update notice in, as a panel fades in.
    virtual void fadeInUpdate() = 0;
    // Replaces the handler that a click on the click area runs.
    virtual void setClickHandler(ClickHandler handler) = 0;
};

} // namespace weather
