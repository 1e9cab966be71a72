#pragma once
// The ads sample's loader, the first scene's component: it starts the
// example advert manager, loads the menu scene in the background, waits for
// the adverts to be ready, shows the entry interstitial when one may be shown
// and then goes. It survives the scene loads it makes.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/tools/ads/example_settings.h"

namespace Vexmo::Ads::Example {

class LoaderExample final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void DrawImmediateGui() override;

public:
    static constexpr const char* kMenuScene = "MenuSceneExample";

    [[nodiscard]] static bool Exists() noexcept { return static_cast<bool>(instance); }
    static void ResetForTesting() noexcept { instance = {}; }

    static inline engine::Ref<LoaderExample> instance;

    std::shared_ptr<const ExampleSettings> settings;
    bool prefsReady = false;
    double sceneLoadTime = 0;  // real seconds the menu scene took

private:
    engine::Routine Run();
    engine::Routine WaitForPrefs();
    void SceneLoaded(const std::string& sceneName);
    void InterstitialDismissed();

    bool interstitialShowing = false;
};

}  // namespace Vexmo::Ads::Example
