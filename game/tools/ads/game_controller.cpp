/*
 * Runs the paddle game's score and the two ways out of it. WallHit turns a ball collision into
 * Score, which updates the labels and has the ball relaunched. The restart and quit buttons each
 * start a routine that blocks further input, counts a trigger, waits in TryInterstitial for a
 * possible advert and then loads a scene. InterstitialDismissed ends that wait by clearing the
 * flag the routine polls once per frame.
 */
#include "game/tools/ads/game_controller.h"

#include "engine/physics/collision.h"
#include "game/core/static_reset.h"
#include "game/tools/ads/ad_manager_example.h"
#include "game/tools/ads/ball_control.h"
#include "game/tools/ads/example_helper.h"
#include "game/tools/ads/gui_grid.h"
#include "game/tools/ads/instant_video_example.h"

namespace Vexmo::Ads::Example {

namespace {

const StaticReset kReset{"Ads.Example.GameController", &GameController::ResetForTesting};

constexpr char kBallTag[] = "Ball";

}  // namespace

void GameController::OnConstruct() {
    instance = *this;
}

void GameController::OnRemoved() {
    // The controller can be removed while an interstitial is up, so its handler is taken off the
    // event here too.
    AdManagerExample::InterstitialDismissedEvent.Remove(*this, &GameController::InterstitialDismissed);
    if (instance.Get() == this) instance = {};
}

void GameController::DrawImmediateGui() {
    if (!acceptButtonInput) return;
    if (GUIGrid::Button(0, 1, "Restart game")) {
        StartRoutine(RestartGame());
        // Leaves before the second button is drawn, so one pass cannot start both routines.
        return;
    }
    if (GUIGrid::Button(1, 1, "Quit to mm")) StartRoutine(QuitToMenu());
}

void GameController::Score(bool playerScored) {
    ++(playerScored ? playerScore : aiScore);
    if (playerScoreLabel) playerScoreLabel->text = std::to_string(playerScore);
    if (aiScoreLabel) aiScoreLabel->text = std::to_string(aiScore);
    if (ballControl) ballControl->HasWon();
}

void GameController::ContinueQuitToMainMenu() {
    ExampleHelper::LoadLevel(menuSceneName);
}

engine::Routine GameController::RestartGame() {
    // Stays false from here on: the routine ends by loading a scene, and a second press during the
    // interstitial must not start another.
    acceptButtonInput = false;
    if (AdManagerExample* manager = AdManagerExample::Instance())
        manager->IncrementCountersForTrigger("gameplay_restart", 1);
    engine::Routine interstitial = TryInterstitial("game_restart");
    co_await interstitial;
    ExampleHelper::LoadLevel(gameSceneName);
}

engine::Routine GameController::QuitToMenu() {
    acceptButtonInput = false;
    if (AdManagerExample* manager = AdManagerExample::Instance())
        manager->IncrementCountersForTrigger("gameplay_exit", 1);
    engine::Routine interstitial = TryInterstitial("game_exit");
    co_await interstitial;
    AdManagerExample::LoadBanner();
    ExampleHelper::LoadLevel(menuSceneName);
}

engine::Routine GameController::TryInterstitial(std::string_view trigger) {
    AdManagerExample* manager = AdManagerExample::Instance();
    // With no manager or nothing to show, the routine ends at once and the caller goes straight on
    // to its scene load.
    if (!manager || !manager->CanShowInGameInterstitial(trigger)) co_return;
    if (manager->instantVideo) manager->instantVideo->SetCanShow(false);
    AdManagerExample::InterstitialDismissedEvent.Add(*this, &GameController::InterstitialDismissed);
    if (adOverlay) adOverlay->SetActive(true);
    interstitialShowing = manager->ShowInGameInterstitial(trigger);
    // A failed show leaves nothing to wait for, so the handler comes off now and the loop below is
    // skipped.
    if (!interstitialShowing)
        AdManagerExample::InterstitialDismissedEvent.Remove(*this, &GameController::InterstitialDismissed);
    while (interstitialShowing) co_await engine::NextFrame{};
    if (adOverlay) adOverlay->SetActive(false);
}

void GameController::InterstitialDismissed() {
    interstitialShowing = false;
    AdManagerExample::InterstitialDismissedEvent.Remove(*this, &GameController::InterstitialDismissed);
}

void WallHit::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject();
    // Other objects hitting the wall, or a wall with no controller assigned, score nothing.
    if (!other || !other->CompareTag(kBallTag) || !gameController) return;
    // The wall behind the computer's paddle gives the player the point.
    gameController->Score(isAiWall);
}

}  // namespace Vexmo::Ads::Example
