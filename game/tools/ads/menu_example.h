#pragma once
// The ads sample's menu ("MenuSceneExample"): start the game (through an
// in-game interstitial when one may be shown), quit, or open the advert
// network's test screen.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Vexmo::Ads::Example {

class MenuExample final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnRemoved() override;
    void DrawImmediateGui() override;

public:
    static constexpr const char* kGameScene = "GameSceneExample";
    static constexpr const char* kEnterCounter = "gameplay_enter";
    static constexpr const char* kEnterTrigger = "game_enter";

    bool guiOn = false;

private:
    engine::Routine Start();
    engine::Routine LoadGame();
    void InterstitialDismissed();

    bool loadingGame = false;  // once per menu visit
    bool interstitialShowing = false;
};

}  // namespace Vexmo::Ads::Example
