#pragma once
// Where the privacy policy lives, read from the content resource
// "privacy-policy-settings" (JSON), never written into the code:
//
//   {"url": "https://.../privacy-policy.txt", "timeoutSeconds": 5}
//
// The same address feeds the policy window's download and the launcher that
// opens it in the browser.

#include <string>
#include <string_view>

namespace Vexmo::Other::Info {

struct PrivacyPolicySettings {
    static constexpr std::string_view kResourcePath = "privacy-policy-settings";
    static constexpr double kMinTimeoutSeconds = 1;
    static constexpr double kMaxTimeoutSeconds = 60;

    std::string url;            // the plain-text policy
    double timeoutSeconds = 5;  // real time the window's download may take

    // Throws engine::JsonError naming the resource when it is missing, is not
    // such an object, or gives no address or a time-out out of range.
    [[nodiscard]] static PrivacyPolicySettings Load();
    [[nodiscard]] static PrivacyPolicySettings FromJson(std::string_view text);
};

}  // namespace Vexmo::Other::Info
