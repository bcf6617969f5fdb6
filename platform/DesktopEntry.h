#pragma once

namespace platform {

// The name of the program's installed desktop file, without ".desktop":
// the desktop ties notifications and windows to it.
inline constexpr char kDesktopEntry[] = "io.github.nimbolux.Nimbolux";

} // namespace platform
