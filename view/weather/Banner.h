#pragma once

#include "view/com/quellmar/manager/Conveyor.h"
#include "view/weather/BannerControl.h"
#include "view/weather/BannerStripView.h"
#include "view/weather/PictureLoader.h"
#include "view/weather/SingleDownload.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace platform {
class Desktop;
struct MovieContext;
} // namespace platform

namespace weather {

// The banner strip's logic: loads the picture and link that the banner
// service names, shows "no connection" when either cannot be had, opens the
// link on a click, and shows the update notice for about ten seconds.
//
// States of the strip: default (the default picture), loading (after
// refresh), showing (a picture fades in) and connection lost. The update
// notice is shown from showUpdate until the next refresh.
class Banner final : public QObject, public BannerControl {
    Q_OBJECT
public:
    // The banner endpoint, relative to the service base address.
    static constexpr char URL[] = "weather/api/banner.php";
    // A banner reply is about a hundred bytes.
    static constexpr qint64 MAX_REPLY_BYTES = 64 * 1024;
    static constexpr int UPDATE_SHOWN_MS = 9999;
    static constexpr int UPDATE_SETTLE_MS = 100;

    // Sets the strip up in its default state. The strip must outlive the banner.
    Banner(BannerStripView &strip, platform::MovieContext &context, QObject *parent = nullptr);
    ~Banner() override;

    void refresh() override;
    void hasUpdate() override;
    void showUpdate();
    void hideUpdate();

private:
    void onBannerData(const QByteArray &body);
    void onBannerDataFail();
    void onPicture(const QImage &picture);
    void onPictureFail();
    void onClick();
    void setShown(BannerStripView::Element element, bool visible);

    // The service base address, ending in "/".
    const QString DOMAIN;
    BannerStripView &m_strip;
    platform::Desktop &m_desktop;
    com::quellmar::manager::Conveyor conv;
    SingleDownload bannerData;
    PictureLoader loader;
    // Where a click leads; empty until the first banner data or notice.
    QUrl bannerUrl;
};

} // namespace weather
