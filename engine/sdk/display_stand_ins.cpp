/*
 * Builds the chain of Android objects a game walks to read its screen metrics: player class,
 * activity, window manager, display, and then getMetrics on a DisplayMetrics that the caller
 * passes in. The activity is one object made at registration, while the window manager and the
 * display are made anew on each call. They carry no screen data themselves; Screen is read only in
 * the last step, by FillMetrics.
 */
#include "engine/sdk/display_stand_ins.h"

#include <cmath>
#include <memory>

#include "engine/app/screen.h"
#include "engine/sdk/android_bridge.h"

namespace engine {
namespace {

// Android's density of 1: 160 dots per inch.
constexpr float kBaselineDpi = 160.0f;

AndroidJavaObject NewObjectOf(std::string_view className) {
    return AndroidJavaObject(std::make_shared<JavaInstance>(std::string(className), true));
}

// Both densities come from the rounded densityDpi, so the three always agree, while xdpi and ydpi
// keep the unrounded value. At 420.4 dpi, densityDpi is 420 and density is 420 / 160 = 2.625.
void FillMetrics(JavaInstance& metrics) {
    const int densityDpi = static_cast<int>(std::lround(Screen::dpi()));
    const float density = static_cast<float>(densityDpi) / kBaselineDpi;
    metrics.SetField("widthPixels", Screen::width());
    metrics.SetField("heightPixels", Screen::height());
    metrics.SetField("xdpi", Screen::dpi());
    metrics.SetField("ydpi", Screen::dpi());
    metrics.SetField("densityDpi", densityDpi);
    metrics.SetField("density", density);
    metrics.SetField("scaledDensity", density);
}

}  // namespace

void DisplayStandIns::RegisterStandIns() {
    using T = JavaType;
    JavaStandIn player;
    player.StaticField("currentActivity", NewObjectOf(kActivityClass));
    AndroidBridge::Register(std::string(AndroidBridge::kPlayerClass), std::move(player));

    JavaStandIn activity;
    activity.Method("getWindowManager", {}, T::Object,
                    [](JavaInstance&, JavaArgs) -> JavaValue { return NewObjectOf(kWindowManagerClass); });
    AndroidBridge::Register(std::string(kActivityClass), std::move(activity));

    JavaStandIn windowManager;
    windowManager.Method("getDefaultDisplay", {}, T::Object,
                         [](JavaInstance&, JavaArgs) -> JavaValue { return NewObjectOf(kDisplayClass); });
    AndroidBridge::Register(std::string(kWindowManagerClass), std::move(windowManager));

    JavaStandIn display;
    display.Method("getMetrics", {T::Object}, T::Void, [](JavaInstance&, JavaArgs arguments) -> JavaValue {
        const auto& metrics = std::get<AndroidJavaObject>(arguments[0]);
        // A null argument ends in the Java exception here, before the instance is dereferenced
        // below.
        if (metrics.IsNull()) throw AndroidJavaException("java.lang.NullPointerException: getMetrics(null)");
        FillMetrics(*metrics.Instance());
        return {};
    });
    AndroidBridge::Register(std::string(kDisplayClass), std::move(display));

    JavaStandIn metrics;
    // densityDpi starts as an int and the two densities as floats, the same types FillMetrics
    // later writes.
    metrics.Field("density", 0.0f).Field("densityDpi", 0).Field("heightPixels", 0).Field("widthPixels", 0);
    metrics.Field("scaledDensity", 0.0f).Field("xdpi", 0.0f).Field("ydpi", 0.0f);
    AndroidBridge::Register(std::string(kDisplayMetricsClass), std::move(metrics));
}

}  // namespace engine
