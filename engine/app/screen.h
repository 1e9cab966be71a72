#pragma once
// The screen the game draws on, as settings: a landscape phone by default.
// Sizes are in pixels; width and height are independent of the orientation,
// so a test that turns the phone sets all three. Main thread only.

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen final {
public:  // queries
    [[nodiscard]] static int width() noexcept;
    [[nodiscard]] static int height() noexcept;
    // Dots per inch; 0 means the platform could not tell, which the game handles itself.
    [[nodiscard]] static float dpi() noexcept;
    [[nodiscard]] static ScreenOrientation orientation() noexcept;

public:  // derived
    // Long side over short side, 1 or more; 0 when a side is 0.
    [[nodiscard]] static float aspect() noexcept;
    // Diagonal in inches at dpi(); 0 when the dpi is 0.
    [[nodiscard]] static float diagonalInches() noexcept;

public:  // settings; negative or non-finite values are programmer errors and throw
    static void SetResolution(int widthPixels, int heightPixels);
    static void SetDpi(float dotsPerInch);
    static void SetOrientation(ScreenOrientation value) noexcept;

public:  // tests
    static void ResetForTesting() noexcept;

    Screen() = delete;
};

}  // namespace engine
