#pragma once
// Questions about the phone: the screen's aspect class and ratio, a width to
// height range for placing UI, the display's density and diagonal, shadow
// support, whether the model counts as decent, and whether it is online.
// The aspect values are worked out once, on the first read of any of them,
// and never again: a later change of resolution or orientation does not
// reach them. Main thread only.

enum class ScreenRatio { Ratio11 = 0, Ratio43 = 1, Ratio32 = 2, Ratio1610 = 3, Ratio169 = 4, RatioUnset = 5 };

class Device final {
public:  // the screen
    [[nodiscard]] static ScreenRatio ScreenAspect();
    // The long side over the short side, 1 or more; 0 for a screen with a zero side.
    [[nodiscard]] static float ScreenAspectRaw();
    // Width over height: above 1 in landscape, below 1 in portrait.
    [[nodiscard]] static float UIRange();
    // Dots per inch and the diagonal in inches, from the Android display;
    // 0 on any other platform.
    [[nodiscard]] static float DPI();
    [[nodiscard]] static float diagonalInches();
    // For arithmetic that divides by them: the DPI, or 160 (the platform's
    // baseline density) when it is not a positive finite number; the
    // diagonal, or the screen's pixel diagonal at that density.
    static constexpr float kFallbackDPI = 160;
    [[nodiscard]] static float UsableDPI();
    [[nodiscard]] static float UsableDiagonalInches();

public:  // the device
    [[nodiscard]] static bool IsConnected();
    [[nodiscard]] static bool SupportsShadows();
    // False for the old models whose name holds "iPhone2" or "iPhone3".
    [[nodiscard]] static bool IsHardwareDecent();

public:  // tests
    static void ResetForTesting() noexcept;

    static inline ScreenRatio screenAspect = ScreenRatio::RatioUnset;
    static inline float screenAspectRaw = 0;
    static inline float uiRange = 0;

    Device() = delete;

private:
    static void RefreshAspectRatio();
    [[nodiscard]] static ScreenRatio ClassOf(float ratio) noexcept;
};
