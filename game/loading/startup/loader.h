#pragma once
// The older loading screen, kept for the screens built on it. Nothing in the
// game makes it the current one; only its own clips call it, by name.

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"

namespace engine {
class Animation;
class AsyncOperation;
class GameObject;
class Transform;
}  // namespace engine

class Loader final : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // called by the clips
    void Ready();
    void StonesOpened();
    void SetDestroyOnOpen();
    void DestroyLoader();
    void PlayAnim(std::string_view clipName);
    void LoadBlank();
    engine::Routine StartLoadingBlankLevel();
    void LoadLevel(std::string_view sceneName);
    engine::Routine WaitForLevelLoad();
    void ResetEvents();
    void StartGame() {}
    void StartGame(std::string_view /*clipName*/) {}
    void OpenStone() {}
    void Close(std::string_view /*clipName*/) {}

public:
    static inline engine::Ref<Loader> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

    EventExtensions::EventDelegate<> onClosed;
    EventExtensions::EventDelegate<> onOpened;
    EventExtensions::EventDelegate<> onLoaded;
    bool animationComplete = false;
    engine::Ref<engine::Animation> loaderAnimation;
    std::shared_ptr<engine::AsyncOperation> operation;
    // Scene references the template sets and this code does not read.
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::Transform> loaderCameraTr;
    engine::Ref<engine::GameObject> shake;
};
