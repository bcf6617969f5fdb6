#pragma once

#include "platform/MessageBox.h"

#include <QStringList>

#include <functional>

namespace testsupport {

// Records every message instead of showing it. `onShown` runs while the box
// would be open, as a nested event loop would let timers and clicks happen.
class RecordingMessageBox : public platform::MessageBox {
public:
    void information(const QString &text) override
    {
        informations << text;
        if (onShown)
            onShown(text);
    }
    void error(const QString &text) override
    {
        errors << text;
        if (onShown)
            onShown(text);
    }

    QStringList informations;
    QStringList errors;
    std::function<void(const QString &)> onShown;
};

} // namespace testsupport
