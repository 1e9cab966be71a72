/*
 * Reads the Android display's figures through Java calls into one static record and serves each
 * getter from it. Every getter goes through Read, which fills the record on the first call and
 * returns the stored one afterwards. The last two fields are worked out here from the reported
 * ones.
 */
#include "game/core/display_metrics_android.h"

#include <cmath>
#include <string>

#include "engine/sdk/android_bridge.h"
#include "engine/sdk/android_java_class.h"
#include "engine/sdk/android_java_object.h"
#include "engine/sdk/display_stand_ins.h"
#include "game/core/static_reset.h"

// The zero defaults are the answer for figures that could not be read, so they must stay.
struct DisplayMetricsAndroid::Metrics {
    float density = 0;
    int densityDpi = 0;
    int heightPixels = 0;
    int widthPixels = 0;
    float scaledDensity = 0;
    float xdpi = 0;
    float ydpi = 0;
    float dpi = 0;
    float screenInches = 0;
};

DisplayMetricsAndroid::Metrics DisplayMetricsAndroid::metrics;
bool DisplayMetricsAndroid::isRead = false;

float DisplayMetricsAndroid::Density() {
    return Read().density;
}
int DisplayMetricsAndroid::DensityDPI() {
    return Read().densityDpi;
}
int DisplayMetricsAndroid::HeightPixels() {
    return Read().heightPixels;
}
int DisplayMetricsAndroid::WidthPixels() {
    return Read().widthPixels;
}
float DisplayMetricsAndroid::ScaledDensity() {
    return Read().scaledDensity;
}
float DisplayMetricsAndroid::XDPI() {
    return Read().xdpi;
}
float DisplayMetricsAndroid::YDPI() {
    return Read().ydpi;
}
float DisplayMetricsAndroid::DPI() {
    return Read().dpi;
}
float DisplayMetricsAndroid::screenInches() {
    return Read().screenInches;
}

// Both go back together: with only the flag cleared, a later read without the bridge would still
// return the old figures.
void DisplayMetricsAndroid::ResetForTesting() noexcept {
    metrics = Metrics{};
    isRead = false;
}

const DisplayMetricsAndroid::Metrics& DisplayMetricsAndroid::Read() {
    if (isRead) return metrics;
    // Marked first: a bridge that fails reaches the first caller once and
    // leaves every figure at 0, instead of being asked again on every read.
    isRead = true;
    if (engine::AndroidBridge::isAvailable()) ReadFromDisplay(metrics);
    return metrics;
}

// Walks from the player's current activity to its window manager and default display. getMetrics
// fills the object passed to it, so the call has to come before the Get calls.
void DisplayMetricsAndroid::ReadFromDisplay(Metrics& into) {
    const engine::AndroidJavaClass player{std::string(engine::AndroidBridge::kPlayerClass)};
    auto activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
    auto windowManager = activity.Call<engine::AndroidJavaObject>("getWindowManager");
    auto display = windowManager.Call<engine::AndroidJavaObject>("getDefaultDisplay");
    engine::AndroidJavaObject displayMetrics{engine::DisplayStandIns::kDisplayMetricsClass};
    display.Call("getMetrics", displayMetrics);

    into.density = displayMetrics.Get<float>("density");
    into.densityDpi = displayMetrics.Get<int>("densityDpi");
    into.heightPixels = displayMetrics.Get<int>("heightPixels");
    into.widthPixels = displayMetrics.Get<int>("widthPixels");
    into.scaledDensity = displayMetrics.Get<float>("scaledDensity");
    into.xdpi = displayMetrics.Get<float>("xdpi");
    into.ydpi = displayMetrics.Get<float>("ydpi");

    // For example, 420.5 and 422 average 421.25, which is cut to 421.
    into.dpi = std::trunc((into.xdpi + into.ydpi) / 2);
    // A display without a density would make the diagonal infinite; 0 tells
    // the callers that nothing is known, as off Android.
    if (into.xdpi > 0 && into.ydpi > 0) {
        // Each side is divided by its own axis density, since the two can differ. With 1080 by
        // 2400 pixels at 400 both ways, the sides are 2.7 and 6 inches and the diagonal about 6.6.
        const float widthInches = static_cast<float>(into.widthPixels) / into.xdpi;
        const float heightInches = static_cast<float>(into.heightPixels) / into.ydpi;
        into.screenInches = std::sqrt(widthInches * widthInches + heightInches * heightInches);
    }

    // Released only after the last Get, in the reverse of the order in which they were obtained.
    displayMetrics.Dispose();
    display.Dispose();
    windowManager.Dispose();
    activity.Dispose();
}

static const StaticReset kReset{"DisplayMetricsAndroid", &DisplayMetricsAndroid::ResetForTesting};
