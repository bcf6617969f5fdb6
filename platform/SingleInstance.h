#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace platform {

// A per-user marker that a second process of the program finds. It is a lock
// file that dies with its process, so a crash never blocks the next start.
class SingleInstance {
public:
    explicit SingleInstance(QString lockPath = defaultPath());

    // <runtime folder>/nimbolux-TApp.lock
    static QString defaultPath();

    // True when this process now holds the marker; false when another
    // running process holds it.
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
