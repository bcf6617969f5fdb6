/*
 * Forwards each message to the Qt logging category at a matching level, with noquote() so that
 * text appears without quotation marks or escapes.
 */
#include "view/LogAdapter.h"

Q_LOGGING_CATEGORY(lcView, "nimbolux.view", QtInfoMsg)

void LogAdapter::log(const QString &message)
{
    qCDebug(lcView).noquote() << message;
}

void LogAdapter::debug(const QString &message)
{
    qCDebug(lcView).noquote() << message;
}

void LogAdapter::info(const QString &message)
{
    qCInfo(lcView).noquote() << message;
}

void LogAdapter::warn(const QString &message)
{
    qCWarning(lcView).noquote() << message;
}

void LogAdapter::error(const QString &message)
{
    qCCritical(lcView).noquote() << message;
}

void LogAdapter::fatal(const QString &message)
{
    // Stays at critical because a Qt fatal message would abort the program.
    qCCritical(lcView).noquote() << message;
}
