/*
 * Answers Desktop's questions from the running Qt application, with no state of its own.
 */
#pragma once

#include "platform/Desktop.h"

namespace platform {

class QtDesktop final : public Desktop {
public:
    QRect workArea() const override;
    QRect screenArea() const override;
    bool openUrl(const QUrl &url) override;
    int doubleClickIntervalMs() const override;
};

} // namespace platform
