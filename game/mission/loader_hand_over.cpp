/*
 * Passes calls from the loading screens to whichever controller is bound, and fires the end event
 * to its subscribers. Both the bound calls and the subscriptions are static; binding and releasing
 * leave the subscriptions untouched, and raising the event leaves the controller bound.
 */
#include "game/mission/loader_hand_over.h"

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "game/core/static_reset.h"

namespace {

template <class F, class... A>
void CallBound(const F& call, const char* name, A... arguments) {
    // Calling an empty std::function throws, so each call is tested by itself; a controller may be
    // bound with some of them unset.
    if (call) {
        call(arguments...);
        return;
    }
    engine::LogWarning(std::string("[LoaderHandOver] no mission controller for ") + name);
}

}  // namespace

void LoaderHandOver::RaiseOnEnd(const PoolTemplate& targetTemplate, int targetEnemyID) {
    if (!onEnd) return;
    // Cleared first: a handler that subscribes again is kept for the next set-up.
    const LevelInitializedDelegate raised = onEnd;
    onEnd.Clear();
    raised.Fire(targetTemplate, targetEnemyID);
}

void LoaderHandOver::Bind(Controller controller) {
    // Replaces the whole set: a call the new controller leaves empty does not fall back to the
    // previous one.
    bound = std::move(controller);
}

void LoaderHandOver::Release() noexcept {
    bound = {};
}

void LoaderHandOver::StartGame() {
    CallBound(bound.StartGame, "StartGame");
}

void LoaderHandOver::EnableControl() {
    CallBound(bound.EnableControl, "EnableControl");
}

void LoaderHandOver::CheckTutorialOnLoader() {
    CallBound(bound.CheckTutorialOnLoader, "CheckTutorialOnLoader");
}

void LoaderHandOver::SetBackActionEnabled(bool value) {
    CallBound(bound.SetBackActionEnabled, "backActionEnabled", value);
}

engine::Transform* LoaderHandOver::BossSpawnPoint() {
    // Unlike the other calls, a missing one is not logged here; the caller has to handle null.
    return bound.BossSpawnPoint ? bound.BossSpawnPoint() : nullptr;
}

void LoaderHandOver::ResetForTesting() noexcept {
    onEnd.Clear();
    bound = {};
}

static const StaticReset kReset{"LoaderHandOver", &LoaderHandOver::ResetForTesting};
