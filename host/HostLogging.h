#pragma once

#include <QLoggingCategory>

// The tray host's own messages: failed usage pings, start-up milestones.
// Switch with QT_LOGGING_RULES, e.g. "nimbolux.host.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcHost)
