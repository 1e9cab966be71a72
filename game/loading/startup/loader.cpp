/*
 * Drives a loading screen whose steps are called by name from its clips. LoadLevel starts the
 * scene load and hands the wait to WaitForLevelLoad on the current loader, which polls until the
 * scene is in, fires onLoaded and calls OpenStone. StonesOpened ends the screen's life: it fires
 * onOpened, then destroys the object.
 */
#include "game/loading/startup/loader.h"

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/loading/startup/base_loader.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/popup_helper.h"

namespace {
constexpr float kLevelPollSeconds = 0.1f;
}  // namespace

void Loader::OnRemoved() {
    // Cleared only while it still points here, so removing an old loader leaves a newer current
    // one in place.
    if (instance.Get() == this) instance = nullptr;
}

void Loader::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("Ready", &Loader::Ready);
    table.Add("StonesOpened", &Loader::StonesOpened);
    table.Add("SetDestroyOnOpen", &Loader::SetDestroyOnOpen);
    table.Add("DestroyLoader", &Loader::DestroyLoader);
    table.Add("LoadBlank", &Loader::LoadBlank);
    table.Add("OpenStone", &Loader::OpenStone);
}

void Loader::Ready() {
    animationComplete = true;
    PopupHelper::SetPopupAnimationCounter(0);
    FlowManager::SelectHighestPriorityItem();
}

void Loader::StonesOpened() {
    onOpened.Fire();
    DestroyLoader();
}

void Loader::SetDestroyOnOpen() {
    onOpened.Add(*this, &Loader::DestroyLoader);
}

void Loader::DestroyLoader() {
    // Undoes SetDestroyOnOpen, which lets this run from inside onOpened as well as after it.
    onOpened.Remove(*this, &Loader::DestroyLoader);
    engine::Destroy(gameObject());
}

void Loader::PlayAnim(std::string_view clipName) {
    if (engine::Animation* animation = loaderAnimation.Get()) animation->Play(clipName);
}

void Loader::LoadBlank() {
    StartRoutine(StartLoadingBlankLevel());
}

engine::Routine Loader::StartLoadingBlankLevel() {
    return BaseLoader::StartLoadingBlankLevel();
}

void Loader::LoadLevel(std::string_view sceneName) {
    operation = engine::SceneManager::LoadSceneAsync(sceneName);
    if (Loader* current = instance.Get()) current->StartRoutine(current->WaitForLevelLoad());
}

engine::Routine Loader::WaitForLevelLoad() {
    // Input stays off until the onLoaded handlers have run, so the player cannot act on a scene
    // they are still setting up.
    Global::inputEnabled = false;
    while (!operation || !operation->isDone()) co_await engine::WaitSeconds(kLevelPollSeconds);
    onLoaded.Fire();
    Global::inputEnabled = true;
    co_await engine::WaitSeconds(kLevelPollSeconds);
    OpenStone();
}

void Loader::ResetEvents() {
    // Clears the chains of the current loader, whichever loader it is called on; with no current
    // one it does nothing.
    if (Loader* current = instance.Get()) {
        current->onClosed.Clear();
        current->onOpened.Clear();
        current->onLoaded.Clear();
    }
}

static const StaticReset kReset{"Loader", &Loader::ResetForTesting};
