/*
 * Takes over Qt's message handler, which is global to the process, and keeps the service's lines
 * under a lock; only one object may live at a time, because the static handler finds it through a
 * single pointer.
 */
#include "ServiceLog.h"

namespace servicetest {
namespace {

ServiceLog *s_current = nullptr;

} // namespace

ServiceLog::ServiceLog()
{
    // Set before the handler is installed, so that the first message already finds its object.
    s_current = this;
    m_previous = qInstallMessageHandler(&handle);
}

ServiceLog::~ServiceLog()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

void ServiceLog::handle(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (!s_current || !context.category || qstrcmp(context.category, "nimbolux.service") != 0)
        return;
    const std::lock_guard lock(s_current->m_mutex);
    s_current->m_lines << message;
}

int ServiceLog::count(const QString &text) const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_lines.filter(text).size());
}

QString ServiceLog::all() const
{
    const std::lock_guard lock(m_mutex);
    return m_lines.join(QLatin1Char('\n'));
}

} // namespace servicetest
