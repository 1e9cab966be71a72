#include "game/ads/ad_utils.h"

#include <cmath>
#include <string>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "game/ads/ad_helper.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/logger.h"
#include "game/ads/module_manager.h"

namespace {

using engine::RuntimePlatform;

std::string_view PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
    }
    return "Unknown";
}

bool IsAndroid() {
    return engine::Application::platform() == RuntimePlatform::Android;
}

}  // namespace

void AdUtils::CheckPlatform() {
    const RuntimePlatform platform = engine::Application::platform();
    if (platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer) return;
    Logger::LogError(TAG, "Running platform: " + std::string(PlatformName(platform)) +
                              " is not supported in this version of AdsLib");
}

void AdUtils::SetDebugAdsSettings() {
    if (IsAndroid()) AdHelper::testModeEnabled = AdParameters::current.debugAdsEnabled;
}

void AdUtils::SetLogSettings() {
    if (!IsAndroid() || !AdParameters::current.logsEnabled) return;
    if (AdHelper::MediationSrc() != AdHelper::MediationSource::heyzap) return;
    ModuleManager::RunMethod(kMediationSdkClass, kDebugLogsSwitch);
    ModuleManager::RunMethod(kMediationSdkClass, kPartnerDebugLogsSwitch);
}

float AdUtils::GetScreenInchSize() {
    float dpi = engine::Screen::dpi();
    if (std::abs(dpi) < 1e-3F) dpi = kFallbackDpi;
    const float height = static_cast<float>(engine::Screen::height()) / dpi;
    const float width = static_cast<float>(engine::Screen::width()) / dpi;
    const float inches = std::sqrt(height * height + width * width);
    Logger::Log(TAG, "Screen size is " + std::to_string(inches));
    return inches;
}

bool AdUtils::CanFitTabletBanner() {
    const int width = engine::Screen::width();
    Logger::Log(TAG, "Screen width is " + std::to_string(width));
    return width > kTabletBannerWidth;
}

bool AdUtils::IsTablet() {
    return GetScreenInchSize() > kTabletMinInches && CanFitTabletBanner();
}
