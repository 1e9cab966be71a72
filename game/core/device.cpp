/*
 * Answers most screen questions from three cached statics that one refresh fills together, with
 * RatioUnset marking them as not yet read. Density and diagonal go to DisplayMetricsAndroid on
 * each call, and the usable variants put workable figures in place of missing ones.
 */
#include "game/core/device.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/base/strings.h"
#include "game/core/display_metrics_android.h"
#include "game/core/static_reset.h"
#include "game/loading/connection_checker.h"

ScreenRatio Device::ScreenAspect() {
    if (screenAspect == ScreenRatio::RatioUnset) RefreshAspectRatio();
    return screenAspect;
}

float Device::ScreenAspectRaw() {
    if (screenAspect == ScreenRatio::RatioUnset) RefreshAspectRatio();
    return screenAspectRaw;
}

float Device::UIRange() {
    if (screenAspect == ScreenRatio::RatioUnset) RefreshAspectRatio();
    return uiRange;
}

float Device::DPI() {
    return DisplayMetricsAndroid::DPI();
}

float Device::diagonalInches() {
    return DisplayMetricsAndroid::screenInches();
}

float Device::UsableDPI() {
    // The density is 0 off Android, and a caller dividing by it would get infinity.
    const float dpi = DPI();
    return std::isfinite(dpi) && dpi > 0 ? dpi : kFallbackDPI;
}

float Device::UsableDiagonalInches() {
    const float inches = diagonalInches();
    if (std::isfinite(inches) && inches > 0) return inches;
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // Pythagoras in pixels, then divided by the density: 1920 by 1080 at 160 DPI gives about 2203
    // / 160, or 13.8 inches.
    return std::sqrt(width * width + height * height) / UsableDPI();
}

bool Device::IsConnected() {
    return ConnectionChecker::IsInternet();
}

bool Device::SupportsShadows() {
    return engine::Application::supportsShadows();
}

bool Device::IsHardwareDecent() {
    const std::string& model = engine::Application::deviceModel();
    return !engine::Contains(model, "iPhone2") && !engine::Contains(model, "iPhone3");
}

void Device::ResetForTesting() noexcept {
    screenAspect = ScreenRatio::RatioUnset;
    screenAspectRaw = 0;
    uiRange = 0;
}

void Device::RefreshAspectRatio() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // A zero side gives a raw ratio and a range of 0 rather than infinity.
    screenAspectRaw = engine::Screen::aspect();
    uiRange = height == 0 ? 0 : static_cast<float>(width) / static_cast<float>(height);
    // ClassOf never returns RatioUnset, so one refresh is enough even for a screen with a zero
    // side.
    screenAspect = ClassOf(screenAspectRaw);
}

ScreenRatio Device::ClassOf(float ratio) noexcept {
    // Single precision throughout: a ratio equal to a bound falls in the lower class.
    if (ratio >= 1.0f && ratio <= 1.32f) return ScreenRatio::Ratio11;
    // The bounds lie between the common shapes: 4:3 is 1.333 and lands here, 3:2 is 1.5, 16:10 is
    // 1.6 and 16:9 is 1.778, each in a later class.
    if (ratio > 1.32f && ratio <= 1.49f) return ScreenRatio::Ratio43;
    if (ratio > 1.49f && ratio <= 1.59f) return ScreenRatio::Ratio32;
    if (ratio > 1.59f && ratio <= 1.74f) return ScreenRatio::Ratio1610;
    if (ratio > 1.74f) return ScreenRatio::Ratio169;
    // Reached by a ratio below 1, such as the 0 of a zero-sided screen, and by NaN, which fails
    // every comparison above.
    return ScreenRatio::Ratio43;
}

static const StaticReset kReset{"Device", &Device::ResetForTesting};
