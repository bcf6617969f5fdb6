#include "host/week/WeekWindowKeeper.h"

#include "platform/FreedMemory.h"
#include "settings/TSettings.h"

#include <QPixmapCache>

namespace host {
namespace {

const QString kGeometry = QStringLiteral("weekWindow");
constexpr int kLargest = 16384;

} // namespace

WeekWindowKeeper::WeekWindowKeeper(
    WeekSource source, settings::TSettings &settings, QObject *parent)
    : QObject(parent),
      m_source(std::move(source)),
      m_settings(settings)
{ }

WeekWindowKeeper::~WeekWindowKeeper()
{
    delete m_window;
}

int WeekWindowKeeper::storedCity() const
{
    return m_settings.ReadInteger(QStringLiteral("city"));
}

void WeekWindowKeeper::open()
{
    if (!m_window) {
        // A top-level window of its own: no parent, deleted when closed.
        m_window = new WeekWindow(m_source);
        connect(m_window, &WeekWindow::closing, this, &WeekWindowKeeper::remember);
        connect(
            m_window, &QObject::destroyed, this, &WeekWindowKeeper::letGo, Qt::QueuedConnection);
        if (const auto geometry = geometryFrom(m_settings.ReadText(kGeometry).value_or(QString())))
            m_window->setGeometry(*geometry);
        m_window->load(storedCity());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void WeekWindowKeeper::letGo()
{
    // The pictures kept to paint the closed window sooner (its buttons', its
    // pictures') and the heap it freed go back to the system; the pixmap
    // cache, once empty, also stops its timer waking the program.
    QPixmapCache::clear();
    platform::returnFreedMemory();
}

void WeekWindowKeeper::placeChanged()
{
    WeekWindow *const window = m_window;
    if (window && window->city() != storedCity())
        window->load(storedCity());
}

void WeekWindowKeeper::remember(const QRect &geometry)
{
    m_settings.WriteText(kGeometry,
        QStringLiteral("%1,%2,%3,%4")
            .arg(geometry.x())
            .arg(geometry.y())
            .arg(geometry.width())
            .arg(geometry.height()));
}

std::optional<QRect> WeekWindowKeeper::geometryFrom(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || std::abs(numbers[i]) > kLargest)
            return std::nullopt;
    }
    if (numbers[2] < 200 || numbers[3] < 150)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace host
