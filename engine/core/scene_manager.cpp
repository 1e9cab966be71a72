/*
 * Keeps a process-wide registry of named scene builders and swaps the running scene for another.
 * Direct and background loads both end in LoadNow, which destroys the old scene's objects, runs
 * the builder between BeginBuild and EndBuild, then raises the loaded event. Inside a frame a
 * direct load is only noted, and a background load is only queued at any time; Advance has to run
 * at the frame's end to carry them out.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct SceneEntry {
    std::string name;
    std::function<void()> build;
};

// Background loads report progress over this many frames before activating.
constexpr int kBackgroundFrames = 3;

struct SceneState {
    std::vector<SceneEntry> scenes;
    std::string active;
    std::string pending;
    std::vector<std::shared_ptr<AsyncOperation>> background;
    Event<const std::string&> loaded;
};

// Made on first use, so a scene can be registered while namespace-scope objects of other files are
// still being initialised.
SceneState& State() {
    static SceneState state;
    return state;
}

// The pointer goes into the registry's vector and holds only until scenes are next registered or
// cleared; null means the name is unknown.
const SceneEntry* FindScene(std::string_view name) {
    const auto& scenes = State().scenes;
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const SceneEntry& s) { return s.name == name; });
    return it == scenes.end() ? nullptr : &*it;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, std::function<void()> build) {
    auto& scenes = State().scenes;
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const SceneEntry& s) { return s.name == name; });
    if (it != scenes.end()) {
        // A name registered again keeps its build index: after A, B, A the new builder of A sits
        // at index 0 and the count stays 2.
        it->build = std::move(build);
    } else {
        scenes.push_back({std::move(name), std::move(build)});
    }
}

bool SceneManager::HasScene(std::string_view name) {
    return FindScene(name) != nullptr;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(State().scenes.size());
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    if (Engine::HasCurrent() && Engine::Current().IsInFrame()) {
        // There is one slot, so of several direct loads asked for in a frame the last one wins.
        State().pending = std::string(name);
    } else {
        // The copy matters: the load by index passes a view of the registry's own string, which a
        // builder that registers scenes could move.
        LoadNow(std::string(name));
    }
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& scenes = State().scenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    LoadScene(scenes[static_cast<size_t>(buildIndex)].name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = std::string(name);
    State().background.push_back(operation);
    return operation;
}

const std::string& SceneManager::ActiveSceneName() {
    return State().active;
}

int SceneManager::ActiveSceneBuildIndex() {
    const auto& scenes = State().scenes;
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [](const SceneEntry& s) { return s.name == State().active; });
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

std::vector<GameObject*> SceneManager::GetRootGameObjects() {
    std::vector<GameObject*> roots = CurrentWorld().Roots();
    std::erase_if(roots, [](const GameObject* o) { return o->SurvivesSceneLoad(); });
    return roots;
}

Event<const std::string&>& SceneManager::sceneLoaded() {
    return State().loaded;
}

void SceneManager::LoadNow(const std::string& name) {
    const SceneEntry* scene = FindScene(name);
    if (scene == nullptr) return;
    const std::function<void()> build = scene->build;  // a builder may register scenes
    World& world = CurrentWorld();
    world.DestroySceneObjects();
    // Set before the build, so the builder already reads the new name as the active scene.
    State().active = name;
    world.BeginBuild();
    try {
        build();
    } catch (...) {
        // Half a scene would run with whatever the builder had made.
        world.EndBuild();
        world.DestroySceneObjects();
        // After a failed build no scene is active, and the loaded event is not raised.
        State().active.clear();
        throw;
    }
    world.EndBuild();
    State().loaded.Raise(name);
}

void SceneManager::Advance() {
    SceneState& state = State();
    // One activation per frame: a direct load first, else the oldest
    // background load that is ready.
    if (!state.pending.empty()) {
        // Emptied before the load, so a builder that throws is not run again next frame, and one
        // that calls LoadScene can fill the slot anew.
        const std::string name = std::exchange(state.pending, std::string());
        LoadNow(name);
    }
    bool activated = false;
    for (auto& operation : state.background) {
        if (operation->done) continue;
        // Steps of 0.9 / 3 = 0.3 bring progress to 0.9 on the third call; while activation is held
        // back it waits there.
        operation->loaded = std::min(0.9f, operation->loaded + 0.9f / kBackgroundFrames);
        if (!activated && operation->loaded >= 0.9f && operation->allowSceneActivation) {
            activated = true;
            // Marked before the build, so a failed load is dropped from the queue as well and not
            // retried.
            operation->done = true;
            try {
                LoadNow(operation->sceneName);
                operation->loaded = 1;
            } catch (const std::exception& failure) {
                operation->error = failure.what();
                LogError("Scene '" + operation->sceneName + "' couldn't be built: " + operation->error);
            }
        }
    }
    std::erase_if(state.background, [](const auto& o) { return o->done; });
}

void SceneManager::ClearRegistrations() {
    State().scenes.clear();
    ResetState();
}

// Registrations stay. Background loads still queued are dropped, so a handle the caller kept to
// one never turns done.
void SceneManager::ResetState() {
    SceneState& state = State();
    state.active.clear();
    state.pending.clear();
    state.background.clear();
    state.loaded.Clear();
}

}  // namespace engine
