#pragma once
// The base of every loading screen: the one current loader, the chain run
// once the screen has closed (static, so it outlives a destroyed loader), the
// chains run when it has opened and when a scene it loads is in, the named
// continue action and the load of the relay scene "Blank".
//
// Clips call the loader back by name: "OnClosed" at the closed pose,
// "OnOpened" at the end of the open clip, "PlayStoneSound" where the stones
// grind.

#include <functional>
#include <memory>
#include <string>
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

class BaseLoader : public engine::Component {
public:
    using Chain = EventExtensions::EventDelegate<>;
    using Action = std::function<void()>;

public:                           // engine callbacks
    void OnConstruct() override;  // the mission's screen calls reach the loaders from now on
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the loader's slots, in the order the loaders override them
    // The mission initialiser's end event: the target's template and id.
    virtual void OnLevelInitialized(engine::GameObject* targetTemplate, int targetEnemyID) = 0;
    // Empties onClosed, onLoaderOpen and onLoaded.
    virtual void ResetEvents();
    virtual void OnStoneClosed();  // DelayedClosed 0.2 s later
    virtual void Continue() {}
    virtual void OnStoneOpened();  // onLoaderOpen
    virtual void Close();
    virtual void Open();

public:  // commands
    void SetContinueAction(std::string_view methodName) { continueAction = std::string(methodName); }
    // Empties the chains and destroys the loader's object.
    void DestroyLoader();
    // Takes itself out of onClosed, then starts the "Blank" load.
    void LoadBlank();
    // Waits at most Constants::saveWaitTime of frame time for a save in
    // progress, then starts loading "Blank" without waiting for it.
    static engine::Routine StartLoadingBlankLevel();
    void LoadLevel(std::string_view sceneName);
    engine::Routine WaitForLevelLoad();
    void PlayAnim(std::string_view clipName);

public:  // called by name from the clips
    void OnClosed();
    void OnOpened();
    void DelayedClosed();
    void PlayStoneSound() {}

    // Destroys the current loader, of a kind other than the one a Load
    // needs, so that the Load makes its own.
    static void ReplaceOtherLoader();

public:  // chains
    // Appends a caller's action; none adds nothing.
    static void Append(Chain& chain, Action action);
    // Appends a method of this loader, so that it is silenced with the loader.
    template <class L>
    void AppendOwn(Chain& chain, void (L::*method)()) {
        chain.Add(static_cast<L&>(*this), method);
    }

public:
    static inline engine::Ref<BaseLoader> instance;
    static inline Chain onClosed;
    static void ResetForTesting() noexcept;

    Chain onLoaderOpen;
    Chain onLoaded;
    std::string openAnimName = "LoaderOpen";
    std::string closeAnimName = "LoaderClose";
    engine::Ref<engine::Animation> loaderAnimation;
    std::shared_ptr<engine::AsyncOperation> operation;
    engine::Ref<engine::Transform> loaderCameraTr;
    bool enableOpenEvent = false;
    std::string continueAction;
};
