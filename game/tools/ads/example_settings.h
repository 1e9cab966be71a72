#pragma once
// The ads sample's settings asset, the built-in resource "ExampleSettings".

#include <memory>
#include <string>
#include <vector>

namespace Vexmo::Ads::Example {

struct ExampleSettings {
    static constexpr const char* kResourceName = "ExampleSettings";

    bool adsEnabled = true;
    bool usesCustomPrefs = false;
    std::string mockLocale;  // the locale the manager uses inside the editor
    std::vector<std::string> counterTriggers{"fuel_used", "gameplay_enter", "gameplay_exit"};
    std::vector<std::string> showTriggers{"game_enter", "game_exit", "rawr"};

    // The registered asset, or the defaults above when the pack has none.
    [[nodiscard]] static std::shared_ptr<const ExampleSettings> Load();
};

}  // namespace Vexmo::Ads::Example
