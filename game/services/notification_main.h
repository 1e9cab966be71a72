#pragma once
// The local-notification manager, as far as the start-up makes it: one
// object that survives scene changes. Scheduling comes with the
// notification Parts.

class NotificationMain final {
public:
    // Makes the manager once; later calls do nothing.
    static void Load();
    static inline bool loaded = false;
    static void ResetForTesting() noexcept { loaded = false; }
    NotificationMain() = delete;
};
