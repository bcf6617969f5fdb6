#pragma once

#include <QImage>
#include <QString>

namespace platform {

// The desktop's notifications: each one shown takes the place of the one
// this notifier showed before.
class Notifier {
public:
    virtual ~Notifier() = default;
    // True while the desktop's notification service can be reached.
    virtual bool available() const = 0;
    virtual void notify(const QString &summary, const QString &body, const QImage &image,
                        int seconds) = 0;
};

} // namespace platform
