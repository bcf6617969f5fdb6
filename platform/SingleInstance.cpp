#include "platform/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

SingleInstance::SingleInstance(QString lockPath) : m_lock(std::make_unique<QLockFile>(lockPath))
{
    // A lock never goes stale by age: only a dead owner frees it.
    m_lock->setStaleLockTime(0);
}

QString SingleInstance::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/nimbolux-TApp.lock");
}

bool SingleInstance::acquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

} // namespace platform
