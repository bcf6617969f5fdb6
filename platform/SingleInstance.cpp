/*
 * Holds an exclusive flock on a file for as long as the object keeps its descriptor open.
 * acquire() opens the file, checks it and takes the lock, and stores the descriptor only when all
 * of that has worked; the destructor closes it. A negative descriptor therefore means that nothing
 * is held.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

SingleInstance::SingleInstance(QString lockPath) : m_path(std::move(lockPath)) { }

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd); // also drops the lock
}

QString SingleInstance::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/nimbolux-TApp.lock");
}

SingleInstance::Result SingleInstance::acquire()
{
    // A second open would get a lock owner of its own, which conflicts with the lock already held,
    // and this process would report itself as HeldElsewhere.
    if (m_fd >= 0)
        return Result::Acquired;
    const auto failed = [this](const QString &reason) {
        m_error = m_path + QStringLiteral(": ") + reason;
        return Result::Failed;
    };
    const auto systemReason = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // Non-blocking, and never through a link: a FIFO or a planted link must
    // neither hang the start nor redirect it.
    const int fd = ::open(QFile::encodeName(m_path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return failed(systemReason());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(QStringLiteral("not a regular file"));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close(), which may overwrite it.
        const Result result
            = errno == EWOULDBLOCK ? Result::HeldElsewhere : failed(systemReason());
        ::close(fd);
        return result;
    }
    // O_CLOEXEC matters from here on: a program started by this one would otherwise inherit the
    // descriptor and keep the lock after this process has ended.
    m_fd = fd;
    return Result::Acquired;
}

} // namespace platform
