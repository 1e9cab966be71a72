#pragma once
// The density figures of the Android display, read once through the engine's
// Android bridge on first use. Off Android nothing is read and every figure
// stays 0; so do DPI and screenInches when the display reports no density.

class DisplayMetricsAndroid final {
public:  // as the display reports them
    [[nodiscard]] static float Density();
    [[nodiscard]] static int DensityDPI();
    [[nodiscard]] static int HeightPixels();
    [[nodiscard]] static int WidthPixels();
    [[nodiscard]] static float ScaledDensity();
    [[nodiscard]] static float XDPI();
    [[nodiscard]] static float YDPI();

public:  // derived
    // The mean of XDPI and YDPI, cut to a whole number.
    [[nodiscard]] static float DPI();
    // The diagonal in inches.
    [[nodiscard]] static float screenInches();

public:  // tests
    // Forgets the figures, so that the next use reads the display again.
    static void ResetForTesting() noexcept;

    DisplayMetricsAndroid() = delete;

private:
    struct Metrics;
    [[nodiscard]] static const Metrics& Read();
    static void ReadFromDisplay(Metrics& into);

    // Filled once per process, on first use.
    static Metrics metrics;
    static bool isRead;
};
