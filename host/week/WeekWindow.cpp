/*
 * Runs the week window from request to display. load clears the window and starts a download,
 * which ends in onLoaded or onFailed; a usable reply goes on to showReply, which builds the chart
 * and rows inside one content widget. Status line and retry button stay for the window's whole
 * life, while the content is replaced as a whole.
 */
#include "host/week/WeekWindow.h"

#include "assets/EmbeddedFonts.h"
#include "host/HostLogging.h"
#include "host/TrayTexts.h"
#include "host/week/WeekChart.h"
#include "host/week/WeekDayRow.h"
#include "host/week/WeekReply.h"
#include "host/week/WeekTexts.h"
#include "platform/Clock.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace host {
namespace {

// A reply may hold more days than this; the rest are not shown.
constexpr int kDaysShown = 7;

} // namespace

// m_download is built from m_source, not from the moved parameter, so m_source must stay declared
// before it. The HTTP client and clock are held by reference and must outlive the window.
WeekWindow::WeekWindow(WeekSource source, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_source(std::move(source)),
      m_download(m_source.http, m_source.clock, MAX_BODY_BYTES),
      m_layout(new QVBoxLayout(this)),
      m_status(new QLabel(this)),
      m_retry(new QPushButton(QStringLiteral("Повторить"), this))
{
    setObjectName(QStringLiteral("WeekWindow"));
    // The window must be created with new, and pointers to it must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(assets::embeddedFont(assets::registerEmbeddedFonts(), assets::Face::Regular, 14));
    resize(660, 640);
    m_status->setObjectName(QStringLiteral("status"));
    m_retry->setObjectName(QStringLiteral("retry"));
    m_layout->addWidget(m_status);
    m_layout->addWidget(m_retry, 0, Qt::AlignLeft);
    m_layout->addStretch();
    connect(m_retry, &QPushButton::clicked, this, [this] { load(m_city); });
    connect(&m_download, &weather::SingleDownload::loaded, this, &WeekWindow::onLoaded);
    connect(&m_download, &weather::SingleDownload::failed, this, &WeekWindow::onFailed);
}

void WeekWindow::setTitle(const QString &place)
{
    const QString title = QStringLiteral("Прогноз на неделю");
    setWindowTitle(place.isEmpty() ? title : title + QStringLiteral(" — ") + place);
    setAccessibleName(windowTitle());
}

// The city is stored first, as the retry button asks for it again. The request goes last, because
// its outcome changes the status and button set here.
void WeekWindow::load(int city)
{
    m_city = city;
    setContent(nullptr);
    setTitle({});
    m_status->setText(QStringLiteral("Загрузка…"));
    m_status->show();
    m_retry->hide();
    QUrl url(m_source.serviceUrl + QStringLiteral("weather/api/week.php"));
    url.setQuery(QUrlQuery {{QStringLiteral("city"), QString::number(city)}});
    m_download.get(url);
}

void WeekWindow::onLoaded(const QByteArray &body)
{
    QString refusal;
    const auto reply = WeekReply::parse(body, &refusal);
    // A reply without days parses well but has nothing to list, so it ends like a failure; only
    // the log tells them apart.
    if (!reply || reply->days().isEmpty()) {
        qCWarning(lcHost).noquote()
            << "Week reply dropped:" << (reply ? QStringLiteral("no days") : refusal);
        onFailed();
        return;
    }
    showReply(*reply);
}

// Relies on load having removed the content and shown the status label.
void WeekWindow::onFailed()
{
    m_status->setText(TrayTexts::noConnection());
    m_retry->show();
}

void WeekWindow::showReply(const WeekReply &reply)
{
    setTitle(reply.city());
    m_status->hide();
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *chart = new WeekChart(content);
    // The chart uses the place's own time from the reply, while the origin line below uses the
    // application's clock.
    chart->setSeries(HourSeries::of(reply.hours(), reply.days(), reply.now()),
        WeekTexts::hoursSummary(reply.hours(), reply.now().date()));
    // The stretch gives spare height to the chart, not to the rows.
    layout->addWidget(chart, 1);
    for (const weather::Period &day : reply.days().mid(0, kDaysShown))
        layout->addWidget(new WeekDayRow(day, content));
    auto *origin = new QLabel(WeekTexts::origin(reply, m_source.clock.now()), content);
    origin->setObjectName(QStringLiteral("origin"));
    layout->addWidget(origin);
    setContent(content);
    if (auto *first = content->findChild<WeekDayRow *>())
        first->setFocus();
}

void WeekWindow::setContent(QWidget *content)
{
    // Deletes at once, which also takes the old content out of the layout. It must not be called
    // from a handler of a widget inside that content.
    delete m_content;
    m_content = content;
    if (!content)
        return;
    // Index 2 lies after the status and the button and before the spacer, which keeps those two at
    // the top while there is no content.
    m_layout->insertWidget(2, content, 1);
    // Shown now, not at the next turn of the event loop as a layout would.
    content->show();
}

void WeekWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void WeekWindow::closeEvent(QCloseEvent *event)
{
    // Emitted while the window still exists. For a maximised window this is the size it would
    // return to, not the full screen.
    emit closing(normalGeometry());
    QWidget::closeEvent(event);
}

} // namespace host
