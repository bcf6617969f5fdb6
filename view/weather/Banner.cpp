/*
 * Loads the banner in two steps: `refresh` asks for the banner data, `onBannerData` passes the
 * picture's address to the loader, and `onPicture` or `onPictureFail` ends the loading state.
 * `hasUpdate` queues two more steps on the conveyor, one that shows the notice and one that ends
 * it by calling `refresh`. The banner data and the notice both write `bannerUrl`, and a click
 * opens whatever it holds at that moment.
 */
#include "view/weather/Banner.h"

#include "platform/Desktop.h"
#include "platform/Movie.h"
#include "view/LogAdapter.h"
#include "view/weather/BannerReply.h"

#include <QRandomGenerator>
#include <QUrlQuery>

#include <cmath>

namespace weather {
namespace {

using Element = BannerStripView::Element;

// A whole number from 0 to 99999, new for every request, so that no cache
// answers in the service's place.
int randomVariable()
{
    return static_cast<int>(std::floor(QRandomGenerator::global()->generateDouble() * 99999 + 0.5));
}

} // namespace

Banner::Banner(BannerStripView &strip, platform::MovieContext &context, QObject *parent)
    : QObject(parent),
      DOMAIN(context.serviceUrl),
      m_strip(strip),
      m_desktop(context.desktop),
      conv(context.clock),
      bannerData(context.http, context.clock, MAX_REPLY_BYTES),
      loader(context.http, context.clock)
{
    connect(&bannerData, &SingleDownload::loaded, this, &Banner::onBannerData);
    connect(&bannerData, &SingleDownload::failed, this, &Banner::onBannerDataFail);
    connect(&loader, &PictureLoader::complete, this, &Banner::onPicture);
    connect(&loader, &PictureLoader::ioError, this, &Banner::onPictureFail);

    setShown(Element::Container, true);
    setShown(Element::Loading, false);
    setShown(Element::Fault, false);
    setShown(Element::Update, false);
    // The click area is on from the start, but `onClick` does nothing while `bannerUrl` is empty.
    setShown(Element::Click, true);
    m_strip.setClickHandler([this] { onClick(); });
}

Banner::~Banner()
{
    // The handler captures this object and the strip lives longer, so a click after this point
    // would otherwise reach a destroyed banner.
    m_strip.setClickHandler({});
}

// Leaves `bannerUrl` and the click area as they are, so an earlier link can still be opened while
// the new banner loads.
void Banner::refresh()
{
    setShown(Element::Update, false);
    setShown(Element::Loading, true);
    // The default picture goes with the first refresh; no later step here shows it again.
    setShown(Element::Container, false);
    setShown(Element::Fault, false);

    QUrl url(DOMAIN + QLatin1String(URL));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("rnd"), QString::number(randomVariable()));
    url.setQuery(query);
    bannerData.get(url);
}

void Banner::onBannerData(const QByteArray &body)
{
    const BannerReply reply = BannerReply::parse(body);
    LogAdapter::debug(
        QStringLiteral("Banner reply: ") + reply.fields().join(QStringLiteral(" | ")));
    // An empty first field is no address: the picture fails, "no connection".
    loader.load(reply.picture());
    // The text may be set before the picture arrives: the strip does not speak it while the
    // loading arrows are visible.
    m_strip.setPictureText(reply.text());
    if (const auto link = reply.link()) {
        bannerUrl = *link;
        setShown(Element::Click, true);
    } else {
        setShown(Element::Click, false);
    }
}

// Ends the loading state without asking for a picture; the link from an earlier reply stays in
// `bannerUrl`.
void Banner::onBannerDataFail()
{
    LogAdapter::debug(QStringLiteral("Banner data: connection error"));
    setShown(Element::Loading, false);
    setShown(Element::Fault, true);
}

void Banner::onPicture(const QImage &picture)
{
    setShown(Element::Loading, false);
    setShown(Element::Container, false);
    m_strip.showPicture(picture);
}

void Banner::onPictureFail()
{
    setShown(Element::Loading, false);
    setShown(Element::Fault, true);
    LogAdapter::debug(QStringLiteral("banner loading fail"));
}

void Banner::onClick()
{
    if (bannerUrl.isEmpty())
        return;
    // The link comes from the network: only web pages are opened.
    if (!platform::isWebAddress(bannerUrl)) {
        LogAdapter::debug(QStringLiteral("Banner link refused: ") + bannerUrl.toDisplayString());
        return;
    }
    m_desktop.openUrl(bannerUrl);
}

void Banner::hasUpdate()
{
    using com::quellmar::manager::Task;
    LogAdapter::debug(QStringLiteral("hasUpdate()"));
    // Drops the steps of an earlier notice, whose `hideUpdate` could otherwise end the new one too
    // soon.
    conv.clear();
    // Wraps a member function in the form a task calls: the object and arguments it is passed are
    // ignored, and an empty QVariant is returned.
    const auto call = [this](void (Banner::*step)()) {
        return [this, step](QObject *, const QVariantList &) {
            (this->*step)();
            return QVariant();
        };
    };
    conv.add(std::make_unique<Task>(call(&Banner::showUpdate), UPDATE_SHOWN_MS, QVariant(), this));
    conv.add(std::make_unique<Task>(call(&Banner::hideUpdate), UPDATE_SETTLE_MS, QVariant(), this));
    conv.play();
}

void Banner::showUpdate()
{
    LogAdapter::debug(QStringLiteral("showUpdate()"));
    setShown(Element::Update, true);
    // The notice's link takes the place of the banner's; the refresh in `hideUpdate` then fetches
    // a reply that can bring a banner link back.
    bannerUrl = QUrl(DOMAIN + QStringLiteral("weather/"));
    m_strip.fadeInUpdate();
}

void Banner::hideUpdate()
{
    LogAdapter::debug(QStringLiteral("hideUpdate()"));
    refresh();
}

void Banner::setShown(Element element, bool visible)
{
    m_strip.setElementVisible(element, visible);
}

} // namespace weather
