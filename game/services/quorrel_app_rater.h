#pragma once
// The app rater, as far as the start-up initialises it; when to ask comes
// with the rater's own code.

#include <string_view>

class QuorrelAppRater final {
public:
    static void Init() noexcept { initialized = true; }
    static inline bool initialized = false;
    // Asks for the rating window at a trigger; its conditions come with the
    // rater's own code, so nothing shows yet.
    static bool Show(std::string_view /*trigger*/) noexcept { return false; }
    static void ResetForTesting() noexcept { initialized = false; }
    QuorrelAppRater() = delete;
};
