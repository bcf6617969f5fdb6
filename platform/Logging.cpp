/*
 * Defines the log category behind lcPlatform.
 */
#include "platform/Logging.h"

// Debug output stays off until a rule enables it.
Q_LOGGING_CATEGORY(lcPlatform, "nimbolux.platform", QtInfoMsg)
