#pragma once
// Scene names and loads for the ads sample's screens.

#include <string>
#include <string_view>

namespace Vexmo::Ads::Example {

class ExampleHelper {
public:
    [[nodiscard]] static std::string GetCurrentSceneName();
    static void LoadLevel(std::string_view sceneName);

    ExampleHelper() = delete;
};

}  // namespace Vexmo::Ads::Example
