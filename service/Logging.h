#pragma once

#include <QLoggingCategory>

// The service's log; switch levels with QT_LOGGING_RULES="nimbolux.service.*=true".
Q_DECLARE_LOGGING_CATEGORY(lcService)
