/*
 * Defines the service's log category, with debug messages off by default.
 */
#include "service/Logging.h"

Q_LOGGING_CATEGORY(lcService, "nimbolux.service", QtInfoMsg)
