#pragma once

namespace service {

// The listening socket handed in by the service manager (systemd socket
// activation: LISTEN_PID names this process and LISTEN_FDS counts sockets
// from descriptor 3), or -1 when none is. The variables are cleared, so
// that no child process takes them for its own.
int activationSocket();

} // namespace service
