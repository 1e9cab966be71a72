#pragma once
// The app rater, as far as the start-up initialises it; when to ask comes
// with the rater's own Parts.

class QuorrelAppRater final {
public:
    static void Init() noexcept { initialized = true; }
    static inline bool initialized = false;
    static void ResetForTesting() noexcept { initialized = false; }
    QuorrelAppRater() = delete;
};
