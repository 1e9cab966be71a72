#pragma once
// The Android classes behind the display metrics: the engine's player class
// holds the current activity (static field "currentActivity"), whose
// "getWindowManager" gives the window manager, whose "getDefaultDisplay" gives
// the display, whose "getMetrics"(DisplayMetrics) fills an
// "android.util.DisplayMetrics" from engine::Screen at the time of the call:
//
//   widthPixels, heightPixels   Screen::width(), Screen::height()
//   xdpi, ydpi                  Screen::dpi()
//   densityDpi                  Screen::dpi() rounded to a whole number
//   density, scaledDensity      densityDpi / 160 (Android's baseline; font scale 1)
//
// A new DisplayMetrics reads 0 in every field until filled.

#include <string_view>

namespace engine {

class DisplayStandIns final {
public:  // names
    static constexpr std::string_view kActivityClass = "android.app.Activity";
    static constexpr std::string_view kWindowManagerClass = "android.view.WindowManager";
    static constexpr std::string_view kDisplayClass = "android.view.Display";
    static constexpr std::string_view kDisplayMetricsClass = "android.util.DisplayMetrics";

public:  // the bridge
    static void RegisterStandIns();

    DisplayStandIns() = delete;
};

}  // namespace engine
