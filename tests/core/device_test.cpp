// The screen's aspect class, the display metrics through the Android bridge
// and the online test.

#include "game/core/device.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/sdk.h"
#include "game/core/display_metrics_android.h"
#include "game/core/static_reset.h"
#include "game/loading/connection_checker.h"
#include "game/loading/connectivity/connectivity_android.h"

namespace {

// Application settings, bridge registrations and the values cached by the game code are static, so
// they are put back on both sides of each test; otherwise a cached density or a replaced Java
// class would leak into the next one.
class DeviceTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs and destroyed after the destructor's body,
    // so both resets happen while an engine exists.
    DeviceTest() { Reset(); }
    ~DeviceTest() override { Reset(); }

    static void Reset() {
        engine::Application::ResetForTesting();
        engine::Sdk::ResetForTesting();
        ResetGameStatics();
    }

    engine::Engine engine;
};

TEST_F(DeviceTest, AspectClassesByRatio) {
    struct Case {
        const char* name;
        int width, height;
        // raw is the longer side over the shorter, while range is width over height as the screen
        // stands: 1080 x 1920 gives 1.7777778 and 0.5625. A ratio has to exceed a limit to enter
        // the higher class, so 1.49 is still Ratio43 and 1.5 is Ratio32. A zero side gives 0 for
        // both numbers and Ratio43, not the Ratio11 that other low ratios get.
        float raw, range;
        ScreenRatio ratio;
    };
    const Case cases[] = {
        {"1920 x 1080", 1920, 1080, 1.7777778f, 1.7777778f, ScreenRatio::Ratio169},
        {"portrait keeps the raw ratio", 1080, 1920, 1.7777778f, 0.5625f, ScreenRatio::Ratio169},
        {"2048 x 1536", 2048, 1536, 1.3333334f, 1.3333334f, ScreenRatio::Ratio43},
        {"960 x 640", 960, 640, 1.5f, 1.5f, ScreenRatio::Ratio32},
        {"2560 x 1600", 2560, 1600, 1.6f, 1.6f, ScreenRatio::Ratio1610},
        {"1200 x 1000", 1200, 1000, 1.2f, 1.2f, ScreenRatio::Ratio11},
        {"square", 800, 800, 1, 1, ScreenRatio::Ratio11},
        {"1.49 exactly falls in the lower class", 149, 100, 1.49f, 1.49f, ScreenRatio::Ratio43},
        {"1.32 exactly", 132, 100, 1.32f, 1.32f, ScreenRatio::Ratio11},
        {"1.74 exactly", 174, 100, 1.74f, 1.74f, ScreenRatio::Ratio1610},
        {"a zero side", 1920, 0, 0, 0, ScreenRatio::Ratio43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The aspect values are cached on first read; without this, every later case would see the
        // numbers of the first.
        Device::ResetForTesting();
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(Device::ScreenAspect(), c.ratio);
        EXPECT_FLOAT_EQ(Device::ScreenAspectRaw(), c.raw);
        EXPECT_FLOAT_EQ(Device::UIRange(), c.range);
    }
}

TEST_F(DeviceTest, AspectValuesAreWorkedOutOnceOnFirstRead) {
    engine::Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(Device::UIRange(), 1920.0f / 1080.0f);  // any of the three reads first
    // Turning the screen tells a cached value from a fresh one: a new reading of UIRange would be
    // 0.5625. The aspect class is Ratio169 either way up.
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(Device::ScreenAspect(), ScreenRatio::Ratio169);
    EXPECT_FLOAT_EQ(Device::UIRange(), 1920.0f / 1080.0f);
}

TEST_F(DeviceTest, DisplayMetricsComeFromTheAndroidDisplayOnce) {
    engine::Screen::SetResolution(1080, 2160);
    engine::Screen::SetDpi(400);
    EXPECT_FLOAT_EQ(Device::DPI(), 400);
    // 1080 / 400 is 2.7 inches and 2160 / 400 is 5.4, a diagonal of about 6.04. The density of 2.5
    // below is 400 over Android's base of 160 dpi.
    EXPECT_NEAR(Device::diagonalInches(), std::hypot(2.7f, 5.4f), 1e-4f);
    EXPECT_EQ(DisplayMetricsAndroid::WidthPixels(), 1080);
    EXPECT_EQ(DisplayMetricsAndroid::HeightPixels(), 2160);
    EXPECT_FLOAT_EQ(DisplayMetricsAndroid::Density(), 2.5f);
    EXPECT_EQ(DisplayMetricsAndroid::DensityDPI(), 400);

    // A copy of the call log, kept so that its length can be compared after the second read.
    const auto calls = engine::AndroidBridge::CallTexts();
    EXPECT_TRUE(std::find(calls.begin(), calls.end(),
                          "Call android.view.Display.getMetrics(<android.util.DisplayMetrics>)") !=
                calls.end());
    engine::Screen::SetDpi(200);
    EXPECT_FLOAT_EQ(Device::DPI(), 400);  // never read again
    EXPECT_EQ(engine::AndroidBridge::CallTexts().size(), calls.size());
}

TEST_F(DeviceTest, TheDefaultPhoneHasADensityToDivideBy) {
    EXPECT_GT(Device::DPI(), 0);
    // Loose bounds keep the default screen at the size of a phone without fixing its resolution; a
    // zero density would report 0 inches and fail here.
    EXPECT_GT(Device::diagonalInches(), 4);
    EXPECT_LT(Device::diagonalInches(), 7);
}

TEST_F(DeviceTest, DpiIsTheMeanOfBothAxesCutToAWholeNumber) {
    // Every field starts at zero, so the numbers read at the end can only have come through
    // getMetrics. Both classes must be registered before the first metric is read, because the
    // values are fetched once.
    engine::JavaStandIn metricsClass;
    metricsClass.Field("density", 0.0f)
        .Field("densityDpi", 0)
        .Field("heightPixels", 0)
        .Field("widthPixels", 0);
    metricsClass.Field("scaledDensity", 0.0f).Field("xdpi", 0.0f).Field("ydpi", 0.0f);
    engine::AndroidBridge::Register("android.util.DisplayMetrics", metricsClass);
    engine::JavaStandIn display;
    display.Method("getMetrics", {engine::JavaType::Object}, engine::JavaType::Void,
                   [](engine::JavaInstance&, engine::JavaArgs args) -> engine::JavaValue {
                       // getMetrics returns nothing and fills in the object passed to it, so the
                       // results are written to the argument.
                       engine::JavaInstance& metrics =
                           *std::get<engine::AndroidJavaObject>(args[0]).Instance();
                       metrics.SetField("xdpi", 400.0f);
                       metrics.SetField("ydpi", 401.0f);
                       metrics.SetField("widthPixels", 800);
                       metrics.SetField("heightPixels", 1203);
                       return {};
                   });
    engine::AndroidBridge::Register("android.view.Display", display);

    // The mean of 400 and 401 is 400.5, cut to 400. The diagonal uses each axis's own density
    // instead: 800 / 400 is 2 and 1203 / 401 is exactly 3.
    EXPECT_FLOAT_EQ(Device::DPI(), 400);
    EXPECT_NEAR(Device::diagonalInches(), std::hypot(2.0f, 3.0f), 1e-5f);
}

TEST_F(DeviceTest, DisplayWithoutDensityReportsNoDiagonal) {
    engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(Device::DPI(), 0);
    // Dividing by a density of 0 would give infinity, so the diagonal is reported as 0.
    EXPECT_FLOAT_EQ(Device::diagonalInches(), 0);
}

TEST_F(DeviceTest, OffAndroidEveryMetricIsZero) {
    // The platform has to change before the first metric is read. The empty call log at the end
    // shows that no Java call was even tried.
    engine::Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);
    EXPECT_FLOAT_EQ(Device::DPI(), 0);
    EXPECT_FLOAT_EQ(Device::diagonalInches(), 0);
    EXPECT_EQ(DisplayMetricsAndroid::WidthPixels(), 0);
    EXPECT_TRUE(engine::AndroidBridge::CallTexts().empty());
}

TEST_F(DeviceTest, OnlineShadowsAndHardware) {
    EXPECT_FALSE(Device::IsConnected());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Device::IsConnected());
    // The test never creates a checker itself, yet one must exist once the online question has
    // been asked.
    EXPECT_TRUE(ConnectionChecker::instance);

    EXPECT_TRUE(Device::SupportsShadows());
    engine::Application::SetSupportsShadows(false);
    EXPECT_FALSE(Device::SupportsShadows());

    struct Case {
        const char* model;
        bool decent;
    };
    // The line falls between iPhone3,1 and iPhone4,1, and a model name that is not an iPhone's
    // counts as decent.
    const Case cases[] = {{"iPhone2,1", false}, {"iPhone3,1", false}, {"iPhone4,1", true}, {"Pixel 7", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        engine::Application::SetDeviceModel(c.model);
        EXPECT_EQ(Device::IsHardwareDecent(), c.decent);
    }
}

}  // namespace
