#pragma once

#include <QString>

namespace platform {

// A per-user marker that a second process of the program finds: a lock held
// on a file for the life of the process. The kernel drops the lock when its
// owner ends, however it ends, so only a running process blocks a start; the
// file itself may stay behind and means nothing.
class SingleInstance {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    explicit SingleInstance(QString lockPath = defaultPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // <runtime folder>/nimbolux-TApp.lock
    static QString defaultPath();

    // Acquired when this process now holds the marker (also when it already
    // did), HeldElsewhere when another process holds it, Failed when the lock
    // file cannot be used at all; errorString() then says why.
    Result acquire();
    const QString &errorString() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    QString m_error;
};

} // namespace platform
