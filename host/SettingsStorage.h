#pragma once

namespace platform {
class Registry;
}

namespace host {

// True when the settings can be written at all. Called only while no city is
// stored: it writes "no city" (-1) over a city that already reads as none, so
// no setting changes its meaning.
bool canStoreSettings(platform::Registry &registry);

} // namespace host
