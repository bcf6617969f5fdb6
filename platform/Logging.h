#pragma once

#include <QLoggingCategory>

// Switch with QT_LOGGING_RULES, e.g. "nimbolux.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
