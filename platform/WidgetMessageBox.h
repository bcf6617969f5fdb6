/*
 * Shows messages in modal Qt boxes; each call blocks until the box closes.
 */
#pragma once

#include "platform/MessageBox.h"

namespace platform {

class WidgetMessageBox final : public MessageBox {
public:
    void information(const QString &text) override;
    void error(const QString &text) override;
};

} // namespace platform
