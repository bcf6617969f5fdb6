// Replaced by the tray host.
