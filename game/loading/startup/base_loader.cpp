#include "game/loading/startup/base_loader.h"

#include "engine/animation/animation.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/player_prefs_controller.h"
#include "game/fx/sound/ambient_sound.h"
#include "game/loading/startup/mission_screen_hooks.h"

namespace {
// The key under which callers' actions sit in a chain: they are never taken
// out one by one, only with the whole chain.
constexpr char kCallerAction = 0;
constexpr float kClosedDelaySeconds = 0.2f;
constexpr float kLevelPollSeconds = 0.1f;
}  // namespace

// From the first loader on, whichever path made it (the stone screen, a
// mission's loader from the map page), the mission's screen calls reach the
// loaders: play opens the loader in front of it, the end closes the stones.
void BaseLoader::OnConstruct() {
    InstallMissionScreenHooks();
}

void BaseLoader::OnRemoved() {
    if (instance.Get() == this || !instance) {
        instance = nullptr;
        // A loader that goes without DestroyLoader (a plain destroy, a scene
        // unload) takes its closed actions with it; left queued they would run
        // when the next loader closes. A newer loader's chain is its own.
        onClosed.Clear();
    }
    Global::inputEnabled = true;
}

void BaseLoader::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("ResetEvents", &BaseLoader::ResetEvents);
    table.Add("OnStoneClosed", &BaseLoader::OnStoneClosed);
    table.Add("Continue", &BaseLoader::Continue);
    table.Add("OnStoneOpened", &BaseLoader::OnStoneOpened);
    table.Add("Close", &BaseLoader::Close);
    table.Add("Open", &BaseLoader::Open);
    table.Add("DestroyLoader", &BaseLoader::DestroyLoader);
    table.Add("LoadBlank", &BaseLoader::LoadBlank);
    table.Add("WaitForLevelLoad", &BaseLoader::WaitForLevelLoad);
    table.Add("OnClosed", &BaseLoader::OnClosed);
    table.Add("OnOpened", &BaseLoader::OnOpened);
    table.Add("DelayedClosed", &BaseLoader::DelayedClosed);
    table.Add("PlayStoneSound", &BaseLoader::PlayStoneSound);
}

void BaseLoader::ResetEvents() {
    onClosed.Clear();
    onLoaderOpen.Clear();
    onLoaded.Clear();
}

void BaseLoader::OnStoneClosed() {
    Invoke("DelayedClosed", kClosedDelaySeconds);
}

void BaseLoader::OnStoneOpened() {
    onLoaderOpen.Fire();
}

void BaseLoader::Close() {
    OnStoneClosed();
}

void BaseLoader::Open() {
    OnStoneOpened();
}

void BaseLoader::DestroyLoader() {
    ResetEvents();
    engine::Destroy(gameObject());
}

void BaseLoader::LoadBlank() {
    if (BaseLoader* current = instance.Get()) onClosed.Remove(*current, &BaseLoader::LoadBlank);
    StartRoutine(StartLoadingBlankLevel());
}

engine::Routine BaseLoader::StartLoadingBlankLevel() {
    float remaining = Constants::saveWaitTime;
    while (PlayerPrefsController::saveInProgress && remaining > 0) {
        co_await engine::NextFrame{};
        remaining -= engine::Time::deltaTime();
    }
    engine::Log("[Loader] loading \"Blank\"");
    engine::SceneManager::LoadSceneAsync("Blank");
}

void BaseLoader::LoadLevel(std::string_view sceneName) {
    operation = engine::SceneManager::LoadSceneAsync(sceneName);
    if (BaseLoader* current = instance.Get()) current->StartRoutine(current->WaitForLevelLoad());
}

engine::Routine BaseLoader::WaitForLevelLoad() {
    Global::inputEnabled = false;
    // An unknown scene never loads: input stays off, as for a load that hangs.
    while (!operation || !operation->isDone()) co_await engine::WaitSeconds(kLevelPollSeconds);
    onLoaded.Fire();
}

void BaseLoader::PlayAnim(std::string_view clipName) {
    if (engine::Animation* animation = loaderAnimation.Get()) animation->Play(clipName);
}

void BaseLoader::OnClosed() {
    OnStoneClosed();
}

void BaseLoader::OnOpened() {
    OnStoneOpened();
    AmbientSound::start.Fire();
}

void BaseLoader::DelayedClosed() {
    if (onClosed) onClosed.Fire();
}

void BaseLoader::ReplaceOtherLoader() {
    BaseLoader* other = instance.Get();
    if (other == nullptr) return;
    engine::LogWarning("[Loader] a " + other->ShortTypeName() +
                       " was still up; it gives way to the new screen");
    other->ResetEvents();
    instance = nullptr;
    engine::Destroy(other->gameObject());
}

void BaseLoader::Append(Chain& chain, Action action) {
    if (action) chain.Add(kCallerAction, std::move(action));
}

void BaseLoader::ResetForTesting() noexcept {
    instance = nullptr;
    onClosed.Clear();
}

static const StaticReset kReset{"BaseLoader", &BaseLoader::ResetForTesting};
