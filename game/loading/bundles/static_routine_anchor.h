#pragma once
// The scene object on which the bundle module's static code runs its
// routines. Made on first use, it survives scene loads; when it is destroyed
// its routines stop and the static calls do nothing.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Vexmo::AssetBundles {

class StaticRoutineAnchor final : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override;

public:  // routines on the anchor; none when the anchor is gone
    static engine::Routine StartRoutine(engine::Routine routine);
    static void StopRoutine(const engine::Routine& routine);
    // Runs the routine to its end, then calls onComplete when given.
    static engine::Routine StartRoutineWithCallback(engine::Routine routine,
                                                    std::function<void()> onComplete);

public:  // the instance
    [[nodiscard]] static StaticRoutineAnchor* Instance();
    void SetParent(engine::Transform* parent);

    static void ResetForTesting() noexcept {
        instance.Reset();
        created = false;
    }

    static inline engine::Ref<StaticRoutineAnchor> instance;

private:
    static engine::Routine RoutineWithCallback(engine::Routine routine, std::function<void()> onComplete);
    static inline bool created = false;  // the anchor is made once per run
};

}  // namespace Vexmo::AssetBundles
