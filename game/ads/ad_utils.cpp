/*
 * Checks the platform, the screen size and address texts for the ads code, and passes the debug
 * flags of the current parameters on to AdHelper and the mediation module. The flags are read at
 * each call, so the parameters must be in force before the switches are set. The address test
 * looks at the text alone and contacts nothing.
 */
#include "game/ads/ad_utils.h"

#include <algorithm>
#include <cctype>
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

bool IsHexDigit(char c) noexcept {
    // The cast keeps bytes above 127 from reaching isxdigit as negative values, which is undefined
    // where char is signed.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsHostCharacter(char c) noexcept {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.';
}

// Unreserved, sub-delimiter and the path, query and fragment delimiters of an address.
bool IsAddressCharacter(char c) noexcept {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("-._~!$&'()*+,;=:@/?#[]").find(c) != std::string_view::npos;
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
    // Off Android the flag is left as it was, not cleared.
    if (IsAndroid()) AdHelper::testModeEnabled = AdParameters::current.debugAdsEnabled;
}

void AdUtils::SetLogSettings() {
    if (!IsAndroid() || !AdParameters::current.logsEnabled) return;
    // The switches belong to the heyzap module, so the mediation source has to be settled before
    // this call.
    if (AdHelper::MediationSrc() != AdHelper::MediationSource::heyzap) return;
    ModuleManager::RunMethod(kMediationSdkClass, kDebugLogsSwitch);
    ModuleManager::RunMethod(kMediationSdkClass, kPartnerDebugLogsSwitch);
}

float AdUtils::GetScreenInchSize() {
    float dpi = engine::Screen::dpi();
    // Dividing by a zero density would give an infinite size. With the fallback, 1080 by 1920
    // pixels come to 6.35 by 11.29 inches, a diagonal of about 12.96.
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
    // Both tests are strict: exactly 6 inches or exactly 728 pixels is no tablet.
    return GetScreenInchSize() > kTabletMinInches && CanFitTabletBanner();
}

bool AdUtils::IsWebAddress(std::string_view text) noexcept {
    const auto startsWithScheme = [text](std::string_view scheme) {
        // The size test keeps equal from reading past a short text and refuses a bare scheme. Only
        // the text is lowered, so the schemes passed in must be lower-case.
        return text.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), text.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    std::string_view rest;
    if (startsWithScheme("https://")) {
        rest = text.substr(8);
    } else if (startsWithScheme("http://")) {
        rest = text.substr(7);
    } else {
        return false;
    }
    // Without a delimiter find_first_of gives npos, and min then makes the whole rest the
    // authority. In "a.com:80/x" it ends at 8, leaving host a.com, port 80 and tail /x.
    const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view host = rest.substr(0, authorityEnd);
    if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || !std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        host = host.substr(0, colon);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-' ||
        !std::ranges::all_of(host, IsHostCharacter))
        return false;
    const std::string_view tail = rest.substr(authorityEnd);
    for (size_t i = 0; i < tail.size(); ++i) {
        if (tail[i] == '%') {
            // An escape needs two characters after the sign: "/%4" fails because 1 + 2 reaches its
            // size of 3, while "/%41" passes and the index skips both digits.
            if (i + 2 >= tail.size() || !IsHexDigit(tail[i + 1]) || !IsHexDigit(tail[i + 2])) return false;
            i += 2;
        } else if (!IsAddressCharacter(tail[i])) {
            return false;
        }
    }
    return true;
}
