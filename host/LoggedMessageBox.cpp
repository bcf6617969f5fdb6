/*
 * Writes notices to the host log at info level and errors at warning level, without waiting for
 * anyone.
 */
#include "host/LoggedMessageBox.h"

#include "host/HostLogging.h"

namespace host {

void LoggedMessageBox::information(const QString &text)
{
    qCInfo(lcHost).noquote() << "Message:" << text;
}

void LoggedMessageBox::error(const QString &text)
{
    qCWarning(lcHost).noquote() << "Error:" << text;
}

} // namespace host
