#pragma once
// Scenes are registered by name with a builder that makes their objects; the
// order of registration is the build order (index 0 first). Loading a scene
// destroys every root object that does not survive scene loads, then builds
// the new scene. A load asked for inside a frame happens at the frame's end;
// outside a frame it happens at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;

// A background scene load: progress climbs to 0.9 over a few frames, then
// the scene is activated (unless activation is held back) and isDone turns
// true. A builder that throws ends the load as done and failed, its progress
// left below 1; the error is logged once and the build is not tried again.
class AsyncOperation {
public:
    [[nodiscard]] bool isDone() const noexcept { return done; }
    [[nodiscard]] bool failed() const noexcept { return !error.empty(); }
    [[nodiscard]] const std::string& errorText() const noexcept { return error; }
    [[nodiscard]] float progress() const noexcept { return loaded; }
    bool allowSceneActivation = true;
    int priority = 0;

private:
    friend class SceneManager;
    std::string sceneName;
    std::string error;
    float loaded = 0;
    bool done = false;
};

class SceneManager {
public:
    static void RegisterScene(std::string name, std::function<void()> build);
    [[nodiscard]] static bool HasScene(std::string_view name);
    [[nodiscard]] static int sceneCountInBuildSettings();

    // Unknown scenes are logged and ignored.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    [[nodiscard]] static const std::string& ActiveSceneName();
    [[nodiscard]] static int ActiveSceneBuildIndex();
    // The roots of the active scene (not those that survive scene loads).
    [[nodiscard]] static std::vector<GameObject*> GetRootGameObjects();

    // Raised after a scene's objects were made and activated, with its name.
    static Event<const std::string&>& sceneLoaded();

    // The engine's end-of-frame step: pending loads and background progress.
    static void Advance();
    static void ClearRegistrations();
    static void ResetState();

private:
    static void LoadNow(const std::string& name);
};

}  // namespace engine
