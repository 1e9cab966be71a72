#pragma once
// The debug frame-rate overlay, as far as others write to it: the assets
// version it shows (the current bundle catalogue's version).

class HUDFPS {
public:
    static inline int assetsVersion = 0;

    static void ResetForTesting() noexcept { assetsVersion = 0; }
};
