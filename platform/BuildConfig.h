#pragma once

#include <QString>

namespace platform {

// Values fixed at build time; an environment variable of the same name
// overrides each, for tests and self-hosting.
struct BuildConfig {
    // Absolute address ending in "/" (NIMBOLUX_SERVICE_URL).
    static QString serviceUrl();
    // The service address the program was built with, before any override.
    static QString builtInServiceUrl();
    // Host, with an optional port, that receives usage pings (NIMBOLUX_ANALYTICS_HOST).
    static QString analyticsHost();
    // Analytics property identifier (NIMBOLUX_ANALYTICS_PROPERTY).
    static QString analyticsProperty();
    // The desktop file's name without ".desktop", also the icon's name.
    static QString appId();
    // The host's version text.
    static QString version() { return QStringLiteral("1.7"); }
};

} // namespace platform
