/*
 * Defines the host's log category, with debug messages off by default.
 */
#include "host/HostLogging.h"

Q_LOGGING_CATEGORY(lcHost, "nimbolux.host", QtInfoMsg)
