#pragma once

#include "platform/MessageBox.h"

namespace host {

// Messages for a session without a screen (the offscreen platform): nobody
// could dismiss a box there, so each message goes to the log and the program
// goes on as if it had been dismissed.
class LoggedMessageBox final : public platform::MessageBox {
public:
    void information(const QString &text) override;
    void error(const QString &text) override;
};

} // namespace host
