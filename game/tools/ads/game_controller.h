#pragma once
// The ads sample's paddle game ("GameSceneExample"): the scores, and the
// restart and quit buttons, each counting its advert trigger and trying an
// in-game interstitial first. Not the game's own GameController.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_listener.h"
#include "engine/render/text_mesh.h"

namespace Vexmo::Ads::Example {

class BallControl;

class GameController final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void DrawImmediateGui() override;

public:  // commands
    // A point for the player, or for the computer; the ball starts again.
    void Score(bool playerScored);
    // Back to the menu at once, without counters or advert.
    void ContinueQuitToMainMenu();

    static void ResetForTesting() noexcept { instance = {}; }

public:
    static inline engine::Ref<GameController> instance;

    engine::Ref<BallControl> ballControl;
    int playerScore = 0;
    int aiScore = 0;
    engine::Ref<engine::TextMesh> playerScoreLabel;
    engine::Ref<engine::TextMesh> aiScoreLabel;
    engine::Ref<engine::GameObject> adOverlay;
    std::string gameSceneName = "GameSceneExample";
    std::string menuSceneName = "MenuSceneExample";
    bool interstitialShowing = false;
    bool acceptButtonInput = true;

private:
    engine::Routine RestartGame();
    engine::Routine QuitToMenu();
    // Shows an in-game interstitial for the trigger when one may be shown and
    // waits for it to be dismissed; goes on at once otherwise.
    engine::Routine TryInterstitial(std::string_view trigger);
    void InterstitialDismissed();
};

// A wall behind a paddle: the ball reaching it scores for the other side.
class WallHit final : public engine::Component, public engine::PhysicsListener {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    engine::Ref<GameController> gameController;
    bool isAiWall = false;
};

}  // namespace Vexmo::Ads::Example
