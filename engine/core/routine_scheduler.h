#pragma once
// Steps the routines started on components. One entry per run of a routine:
// the routine, the stack of routines nested in it, and the wait its deepest
// step ended on. Frame waits resume in the frame's routine pass, physics and
// end-of-frame waits in their own passes (see engine.h for the order).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. A routine that already runs is stopped
    // there first and goes on from the step it reached.
    Routine Start(Component& host, Routine routine, std::string methodName = {});
    void Stop(const Routine& routine);
    void Stop(const Component& host, std::string_view methodName);
    void StopAll(const Component& host);
    [[nodiscard]] bool IsRunning(const Routine& routine) const noexcept;
    [[nodiscard]] size_t RunningCount() const noexcept;
    // A routine that throws is logged and stopped; `onFailure` then hears the
    // message, for a run whose failure must end more than itself. The run's
    // first step has run by the time Start returns, unwatched.
    void OnFailure(const Routine& routine, std::function<void(const std::string& message)> onFailure);

    void ResumeFramePass();
    void ResumePhysicsPass();
    void ResumeEndOfFramePass();
    void Clear();

private:
    struct Entry;
    enum class Pass { Frame, Physics, EndOfFrame };

    void Step(Entry& entry);
    void ArmWait(Entry& entry);
    void Finish(Entry& entry);
    void Halt(Entry& entry);
    void Fail(Entry& entry, const Component& host, const std::string& message);
    [[nodiscard]] bool IsReady(Entry& entry, Pass pass);
    void RunPass(Pass pass);
    void CompactIfIdle();
    void Forget(const Entry& entry);
    // The runs of a host that has any; the host keeps the slot's number.
    [[nodiscard]] std::vector<Entry*>* RunsOf(const Component& host) noexcept;
    [[nodiscard]] int TakeHostSlot(Component& host);

    struct HostRuns {
        const void* host = nullptr;  // identity of the host; none while the slot is free
        std::vector<Entry*> runs;    // in start order
    };

    std::vector<std::unique_ptr<Entry>> entries;  // in start order, the order of every pass
    // The runs of each host, so stopping a host's routines (every destroyed
    // component does) does not walk every run. A slot is free again once its
    // host's last run is removed; its number stays in the host, so a host
    // checks that the slot still names it.
    std::vector<HostRuns> hostSlots;
    std::vector<int> freeHostSlots;
    size_t overCount = 0;     // runs that ended or stopped, not yet removed
    size_t waitingCount = 0;  // runs that wait for another run to end
    uint64_t nextRunId = 1;
    uint64_t physicsPasses = 0;
    uint64_t endOfFramePasses = 0;
    int stepDepth = 0;
};

}  // namespace engine
