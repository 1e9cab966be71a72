#pragma once
// What the loading screens ask of the map scene's mission set-up and
// controller: the initialiser's end event, the start of play, enabling
// control, the loader-time tutorial check and the back-key gate.
//
// The loaders reach the controller only through here. The controller binds
// the four calls when it becomes the scene's controller (`Bind`) and
// releases them when it goes; without one bound a call is logged and does
// nothing, so a loader waiting on a map that has no controller yet stays
// closed instead of failing.

#include <functional>

#include "game/core/event_delegate.h"
#include "game/core/pool_template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LoaderHandOver final {
public:
    // A handler receives the target enemy's template, as its pool keeps it
    // (a loaded template or a scene model), and the target enemy id.
    using LevelInitializedDelegate = EventExtensions::EventDelegate<PoolTemplate, int>;

    struct Controller {
        std::function<void()> StartGame;
        std::function<void()> EnableControl;
        std::function<void()> CheckTutorialOnLoader;
        std::function<void(bool)> SetBackActionEnabled;
        // The initialiser's boss spawn point (`spawnHolder.bossSpawnPos`).
        std::function<engine::Transform*()> BossSpawnPoint;
    };

public:  // the initialiser's end event, raised once per subscription
    [[nodiscard]] static LevelInitializedDelegate& OnEnd() noexcept { return onEnd; }
    // Raises OnEnd and clears it, as the initialiser does after its set-up.
    static void RaiseOnEnd(const PoolTemplate& targetTemplate, int targetEnemyID);

public:  // the controller
    static void Bind(Controller controller);
    static void Release() noexcept;
    static void StartGame();
    static void EnableControl();
    static void CheckTutorialOnLoader();
    static void SetBackActionEnabled(bool value);
    // None without a bound set-up or a boss spawn point.
    [[nodiscard]] static engine::Transform* BossSpawnPoint();

    static void ResetForTesting() noexcept;
    LoaderHandOver() = delete;

private:
    static inline LevelInitializedDelegate onEnd;
    static inline Controller bound;
};
