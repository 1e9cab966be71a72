#pragma once
// Runs one routine on a host component and calls an optional action once the
// routine has run to its end. The host's life bounds the routine's: a routine
// whose host is gone, or that was stopped, never calls the action.

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Vexmo::GoogleDriveAccess {

class UniversalRoutine final : public std::enable_shared_from_this<UniversalRoutine> {
public:  // lifecycle
    // Made and started at once: the routine's first step runs inside this call.
    [[nodiscard]] static std::shared_ptr<UniversalRoutine> Start(engine::Component& anchorBehaviour,
                                                                 engine::Routine routine,
                                                                 std::function<void()> finishAction);
    UniversalRoutine(engine::Component& anchorBehaviour, engine::Routine routine,
                     std::function<void()> finishAction);

public:  // commands
    void Start();
    // Stops the running routine while its host lives; the action is not called.
    void Stop();
    // The action when set, then what Stop does.
    void Finish();

public:  // queries
    // Started, not yet ended or stopped, and its host still there.
    [[nodiscard]] bool IsRunning() const noexcept {
        return static_cast<bool>(routineHandle) && static_cast<bool>(anchorBehaviour);
    }

private:
    // Waits for the routine, then finishes on the host: the object is kept
    // alive by the run itself only as long as someone else holds it.
    [[nodiscard]] static engine::Routine RunToEnd(std::weak_ptr<UniversalRoutine> self,
                                                  engine::Routine routine);
    void RanToEnd();

    engine::Routine routine;
    engine::Ref<engine::Component> anchorBehaviour;
    engine::Routine routineHandle;  // none before Start and after the end
    std::function<void()> finishAction;
};

}  // namespace Vexmo::GoogleDriveAccess
