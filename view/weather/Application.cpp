#include "view/weather/Application.h"

#include "platform/Movie.h"
#include "view/LogAdapter.h"
#include "view/weather/Api.h"
#include "view/weather/Reading.h"
#include "view/weather/WholeNumber.h"

#include <climits>
#include <exception>

namespace weather {
namespace {

// Runs an entry point of the view (a host call, a completion, a click); an
// exception must not cross the event loop, and the view shows no errors.
template<typename Handler>
void guarded(const char *name, Handler handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        LogAdapter::error(QStringLiteral("%1: %2").arg(QLatin1String(name),
                                                       QString::fromLocal8Bit(error.what())));
    } catch (...) {
        LogAdapter::error(QStringLiteral("%1 failed").arg(QLatin1String(name)));
    }
}

// Leading white space, an optional sign and the leading digits; anything
// else gives 0. Held at the ends of the int range.
int leadingInteger(const QString &text)
{
    const QString rest = text.trimmed();
    const bool negative = rest.startsWith(QLatin1Char('-'));
    qsizetype i = negative || rest.startsWith(QLatin1Char('+')) ? 1 : 0;
    qint64 value = 0;
    for (; i < rest.size() && rest[i].isDigit() && rest[i].unicode() < 128; ++i)
        value = std::min<qint64>(value * 10 + rest[i].digitValue(), qint64(INT_MAX) + 1);
    return static_cast<int>(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
}

// The newest version the service offers: "1.8" stands for 18, "1.8.1" for 18.
int versionNumber(QString version)
{
    const qsizetype stop = version.indexOf(QLatin1Char('.'));
    if (stop >= 0)
        version.remove(stop, 1);
    return wholeNumber(version);
}

// One payload item, quoted with "|"; a "|" inside it is doubled, which the
// host's reader takes as one "|", so that the items cannot fall apart.
QString quoted(QString item)
{
    return QLatin1Char('|') + item.replace(QLatin1Char('|'), QLatin1String("||"))
            + QLatin1Char('|');
}

// |icon|,|temperature|,|description| of the current period, then where and
// when the data come from: |source|,|place|,|fetched|,|stale|, and the current
// period's |chance of precipitation|. What the reply lacks is an empty item.
QString summaryPayload(const ForecastReply &reply)
{
    const Period &now = reply.periods().first();
    const QStringList items {now.attribute(QStringLiteral("icon")),
        Reading::temperature(now), now.attribute(QStringLiteral("desc")),
        reply.attribute(QStringLiteral("source")), reply.city(),
        reply.attribute(QStringLiteral("fetched")),
        reply.attribute(QStringLiteral("stale")) == u"1" ? QStringLiteral("1")
                                                         : QStringLiteral("0"),
        now.attribute(QStringLiteral("precip_chance"))};
    QStringList quotedItems;
    for (const QString &item : items)
        quotedItems << quoted(item);
    return quotedItems.join(QLatin1Char(','));
}

} // namespace

Application::Application(platform::MovieContext &context, const ViewElements &elements,
                         QObject *parent)
    : QObject(parent), DOMAIN(context.serviceUrl), m_context(context),
      m_retry(context.clock, [this] { guarded("retry", [this] { startApiRequest(); }); }),
      banner(elements.banner),
      conv(context.clock), panelBig(elements.panelBig), p1(elements.p1), p2(elements.p2),
      p3(elements.p3), p4(elements.p4), refresh(elements.refresh), close_btn(elements.close_btn)
{
    m_context.external.addCallback(QStringLiteral("appInit"), [this](const QStringList &arguments) {
        guarded("appInit", [&] { appInit(arguments.value(0)); });
        return std::optional<QString>();
    });
    // The host's menu asks for a fresh forecast as the refresh control does.
    m_context.external.addCallback(QStringLiteral("refresh"), [this](const QStringList &) {
        guarded("refresh", [this] { onRefreshClick(); });
        return std::optional<QString>();
    });
    if (!m_context.external.call(QStringLiteral("init")))
        initApi(DEFAULT_CITY);
    close_btn.setClickHandler([this] { guarded("onCloseClick", [this] { onCloseClick(); }); });
    refresh.setClickHandler([this] { guarded("onRefreshClick", [this] { onRefreshClick(); }); });
}

Application::~Application()
{
    close_btn.setClickHandler({});
    refresh.setClickHandler({});
}

void Application::appInit(const QString &text)
{
    LogAdapter::debug(QStringLiteral("appInit: ") + text);
    initApi(leadingInteger(text));
}

void Application::initApi(int city)
{
    LogAdapter::debug(QStringLiteral("city: ") + QString::number(city));
    // The replaced client's request is aborted with it and never lands. Later,
    // since this may run within one of its signals.
    if (api) {
        api->disconnect(this);
        api->deleteLater();
    }
    m_retry.reset();
    api = new Api(m_context.http, m_context.clock, DOMAIN, city, QStringLiteral("ru"), this);
    connect(api, &Api::completed, this,
            [this] { guarded("onRequestReceived", [this] { onRequestReceived(); }); });
    connect(api, &Api::failed, this,
            [this] { guarded("onRequestFailed", [this] { onRequestFailed(); }); });
    startApiRequest();
}

void Application::startApiRequest()
{
    if (!api)
        return;
    api->request();
    banner.refresh();
    refresh.startAnim();
}

void Application::onRequestFailed()
{
    m_retry.failed();
    m_context.external.call(QStringLiteral("noForecast"));
}

void Application::onRequestReceived()
{
    m_retry.reset();
    refresh.stopAnim();
    const Api *const current = api;
    const ForecastReply *const held = current ? current->data() : nullptr;
    if (!held || held->periods().isEmpty())
        return;
    // A copy: the host's answer to "weather" may let another reply replace
    // the client's data before this handler is done.
    const ForecastReply reply = *held;
    const Period &now = reply.periods().first();

    const QString payload = summaryPayload(reply);
    const QString version = reply.version();
    LogAdapter::debug(version);
    if (versionNumber(version) > VERSION)
        banner.hasUpdate();
    LogAdapter::debug(payload);
    m_context.external.call(QStringLiteral("weather"), {payload});

    panelBig.setLocation(reply.city());
    updatePanel(now, panelBig);
    // A reply with fewer than five periods empties the small panels it has
    // no period for, in their turn, so that no panel goes on showing an
    // earlier reply beside this one.
    const qsizetype periods = reply.periods().size();
    if (periods < ForecastReply::MAX_PERIODS)
        LogAdapter::warn(QStringLiteral("Reply with %1 of %2 periods: the small panels from p%1 on "
                                        "are emptied")
                             .arg(periods)
                             .arg(ForecastReply::MAX_PERIODS));
    PanelView *const small[] = {&p1, &p2, &p3, &p4};
    for (qsizetype i = 1; i < ForecastReply::MAX_PERIODS; ++i)
        queueSmallPanel(i < periods ? std::optional(reply.periods()[i]) : std::nullopt,
                        *small[i - 1]);
    conv.play();
}

void Application::queueSmallPanel(const std::optional<Period> &element, PanelView &panel)
{
    using com::quellmar::manager::Task;
    const auto fill = [this](QObject *, const QVariantList &arguments) {
        PanelView &target = *arguments.value(1).value<PanelView *>();
        if (arguments.value(0).isValid()) {
            updatePanel(arguments.value(0).value<Period>(), target);
        } else {
            target.clear();
            target.show();
        }
        return QVariant();
    };
    const QVariantList arguments{element ? QVariant::fromValue(*element) : QVariant(),
                                 QVariant::fromValue(&panel)};
    conv.add(std::make_unique<Task>(fill, SMALL_PANEL_INTERVAL_MS, arguments, this));
}

void Application::updatePanel(const Period &element, PanelView &panel)
{
    panel.setInfo(element);
    panel.show();
}

void Application::onCloseClick()
{
    m_context.external.call(QStringLiteral("close"));
}

void Application::onRefreshClick()
{
    startApiRequest();
}

} // namespace weather
