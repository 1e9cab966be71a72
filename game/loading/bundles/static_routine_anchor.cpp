/*
 * Lets static code run routines by lending it one lasting component. Every static call goes
 * through Instance(), which makes the anchor the first time and afterwards returns what is left of
 * it, so callers get an empty routine once it is gone.
 */
#include "game/loading/bundles/static_routine_anchor.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/loading/bundles/asset_bundle_helper.h"

namespace Vexmo::AssetBundles {

static const StaticReset kReset{"StaticRoutineAnchor", &StaticRoutineAnchor::ResetForTesting};

StaticRoutineAnchor* StaticRoutineAnchor::Instance() {
    // The flag stays set when the anchor is destroyed, so null is returned from then on and no
    // second anchor is made.
    if (!created) {
        created = true;
        StaticRoutineAnchor& made = AssetBundleHelper::SpawnScriptInstance<StaticRoutineAnchor>(nullptr);
        engine::DontDestroyOnLoad(made.gameObject());
        instance = made;
    }
    return instance.Get();
}

void StaticRoutineAnchor::OnRemoved() {
    StopAllRoutines();
}

engine::Routine StaticRoutineAnchor::StartRoutine(engine::Routine routine) {
    StaticRoutineAnchor* anchor = Instance();
    if (anchor == nullptr) return {};
    // The base must be named: the static StartRoutine hides it, and a plain call would recurse
    // without end.
    return anchor->Component::StartRoutine(std::move(routine));
}

void StaticRoutineAnchor::StopRoutine(const engine::Routine& routine) {
    StaticRoutineAnchor* anchor = Instance();
    if (anchor != nullptr && routine) anchor->Component::StopRoutine(routine);
}

engine::Routine StaticRoutineAnchor::StartRoutineWithCallback(engine::Routine routine,
                                                              std::function<void()> onComplete) {
    return StartRoutine(RoutineWithCallback(std::move(routine), std::move(onComplete)));
}

// Both parameters are taken by value so that they live in the coroutine's frame while it waits. If
// it is stopped during the wait, onComplete is not called.
engine::Routine StaticRoutineAnchor::RoutineWithCallback(engine::Routine routine,
                                                         std::function<void()> onComplete) {
    co_await std::move(routine);
    if (onComplete) onComplete();
}

void StaticRoutineAnchor::SetParent(engine::Transform* parent) {
    transform().SetParent(parent);
}

}  // namespace Vexmo::AssetBundles
