#include "game/services/sheets/universal_routine.h"

#include <utility>

namespace Vexmo::GoogleDriveAccess {

std::shared_ptr<UniversalRoutine> UniversalRoutine::Start(engine::Component& anchorBehaviour,
                                                          engine::Routine routine,
                                                          std::function<void()> finishAction) {
    auto made =
        std::make_shared<UniversalRoutine>(anchorBehaviour, std::move(routine), std::move(finishAction));
    made->Start();
    return made;
}

UniversalRoutine::UniversalRoutine(engine::Component& anchorBehaviour, engine::Routine routine,
                                   std::function<void()> finishAction)
    : routine(std::move(routine)), anchorBehaviour(anchorBehaviour), finishAction(std::move(finishAction)) {}

void UniversalRoutine::Start() {
    engine::Component* host = anchorBehaviour.Get();
    if (host == nullptr) return;
    // The run may end within its first step, which clears the handle: keep
    // the handle only while the run is still going.
    engine::Routine run = RunToEnd(weak_from_this(), routine);
    engine::Routine started = host->StartRoutine(run);
    if (!started.IsDone()) routineHandle = started;
}

void UniversalRoutine::Stop() {
    if (!routineHandle) return;
    engine::Routine running = std::exchange(routineHandle, engine::Routine());
    if (engine::Component* host = anchorBehaviour.Get()) host->StopRoutine(running);
    running.Dispose();
}

void UniversalRoutine::Finish() {
    if (finishAction) finishAction();
    Stop();
}

engine::Routine UniversalRoutine::RunToEnd(std::weak_ptr<UniversalRoutine> self, engine::Routine routine) {
    co_await routine;
    if (auto alive = self.lock()) alive->RanToEnd();
}

void UniversalRoutine::RanToEnd() {
    // The run is ending by itself: nothing is left to stop, and the action
    // may start a routine of its own on the same host.
    routineHandle = engine::Routine();
    if (finishAction) finishAction();
}

}  // namespace Vexmo::GoogleDriveAccess
