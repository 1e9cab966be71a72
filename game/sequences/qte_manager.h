#pragma once
// The quick-time-event sequences. So far only whether one is running.

class QTEManager {
public:
    [[nodiscard]] static bool IsActive() noexcept { return isActive; }

    static inline bool isActive = false;

    static void ResetForTesting() noexcept { isActive = false; }

    QTEManager() = delete;
};
