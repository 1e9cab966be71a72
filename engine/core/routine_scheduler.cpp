/*
 * Drives started coroutines from one wait to the next. Start makes an entry and runs its first
 * step; afterwards the three passes ask IsReady about each entry and hand the ready ones to Step,
 * which resumes the deepest routine until it meets a wait that ArmWait can time. Stopping only
 * marks an entry as over, because steps further up the call stack may still hold references to it.
 * CompactIfIdle removes marked entries once stepDepth is back to zero, and Forget then releases
 * their host slots.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <variant>

#include "engine/base/log.h"
#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

// Owned by the entries list, while host slots and the started routine's scheduler entry hold plain
// pointers to it. Each entry is its own allocation, so those pointers survive growth of the list.
struct RoutineScheduler::Entry {
    // Pooled like components: runs end together when many hosts die, and
    // the general heap's cost for each grew with their number.
    static void* operator new(std::size_t bytes) { return AllocateBlock(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { FreeBlock(block, bytes); }

    Ref<Component> host;
    const void* hostIdentity = nullptr;
    // Kept here so that Forget can release the slot even when the host is gone.
    int hostSlot = -1;
    std::string methodName;
    // Ids count up from 1 and are not reused, so 0 can mean no run in waitsForRun, and a removed
    // run is not mistaken for a later one.
    uint64_t runId = 0;
    std::vector<Routine> stack;  // [0] the started routine, back() the one that waits
    bool over = false;           // ended or stopped
    // The wait of the deepest step.
    int yieldFrame = 0;
    // Scaled or real time, depending on the wait; ArmWait and IsReady must pick the same clock for
    // a given wait type.
    double waitStart = 0;
    uint64_t physicsPassAtYield = 0;
    uint64_t endOfFramePassAtYield = 0;
    uint64_t waitsForRun = 0;  // another run this one waits to end
    std::function<void(const std::string&)> onFailure;
};

// Constructor and destructor are defined here because the header only declares Entry, and
// destroying the owned entries needs the complete type.
RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    Clear();
}

Routine RoutineScheduler::Start(Component& host, Routine routine, std::string methodName) {
    if (!routine) return routine;
    // This test comes before Stop, so a refused start leaves a run the routine already has
    // untouched.
    if (!host.IsAlive() || !host.gameObject().activeInHierarchy()) {
        LogWarning("Routine couldn't be started because the game object '" +
                   (host.IsAlive() ? host.name() : std::string("(destroyed)")) + "' is inactive!");
        return routine;
    }
    Stop(routine);
    if (routine.IsDone()) return routine;
    auto entry = std::make_unique<Entry>();
    entry->host = Ref<Component>(host);
    entry->hostIdentity = entry->host.Identity();
    entry->hostSlot = TakeHostSlot(host);
    entry->methodName = std::move(methodName);
    entry->runId = nextRunId++;
    entry->stack.push_back(routine);
    // Set before the first step, so the body can already be found and stopped by its own routine
    // while that step runs.
    routine.SetSchedulerEntry(entry.get());
    Entry& started = *entry;
    hostSlots[static_cast<size_t>(started.hostSlot)].runs.push_back(&started);
    entries.push_back(std::move(entry));
    Step(started);
    CompactIfIdle();
    return routine;
}

void RoutineScheduler::OnFailure(const Routine& routine, std::function<void(const std::string&)> onFailure) {
    if (auto* entry = static_cast<Entry*>(routine.SchedulerEntry())) entry->onFailure = std::move(onFailure);
}

// Reaches only routines that were started themselves; one that merely sits nested on another run's
// stack has no entry, and the call does nothing.
void RoutineScheduler::Stop(const Routine& routine) {
    if (auto* entry = static_cast<Entry*>(routine.SchedulerEntry())) Halt(*entry);
}

// Halting only marks a run, so the host's list does not change under the walk.
void RoutineScheduler::Stop(const Component& host, std::string_view methodName) {
    std::vector<Entry*>* runs = RunsOf(host);
    if (runs == nullptr) return;
    for (Entry* entry : *runs) {
        if (entry->methodName == methodName) Halt(*entry);
    }
}

void RoutineScheduler::StopAll(const Component& host) {
    std::vector<Entry*>* runs = RunsOf(host);
    if (runs == nullptr) return;
    for (Entry* entry : *runs) Halt(*entry);
}

// The returned pointer goes into hostSlots and is invalid once TakeHostSlot appends a slot. The
// identity test rejects a stale number: if a host kept slot 3 and another host has since taken it,
// the answer is null.
std::vector<RoutineScheduler::Entry*>* RoutineScheduler::RunsOf(const Component& host) noexcept {
    const auto slot = static_cast<size_t>(host.routineSlot);
    if (host.routineSlot < 0 || slot >= hostSlots.size() || hostSlots[slot].host != host.Identity())
        return nullptr;
    return &hostSlots[slot].runs;
}

int RoutineScheduler::TakeHostSlot(Component& host) {
    if (RunsOf(host) != nullptr) return host.routineSlot;
    int slot = 0;
    if (freeHostSlots.empty()) {
        slot = static_cast<int>(hostSlots.size());
        hostSlots.emplace_back();
    } else {
        slot = freeHostSlots.back();
        freeHostSlots.pop_back();
    }
    hostSlots[static_cast<size_t>(slot)].host = host.Identity();
    host.routineSlot = slot;
    return slot;
}

bool RoutineScheduler::IsRunning(const Routine& routine) const noexcept {
    return routine.SchedulerEntry() != nullptr;
}

size_t RoutineScheduler::RunningCount() const noexcept {
    return entries.size() - overCount;
}

// A stopped run keeps its routine's state, so starting the same routine again
// goes on from where it stood. Runs that wait for a stopped one stay waiting.
void RoutineScheduler::Halt(Entry& entry) {
    // Halting twice must not count twice, since RunningCount subtracts overCount from the size of
    // the list.
    if (entry.over) return;
    entry.over = true;
    ++overCount;
    if (entry.stack.front().SchedulerEntry() == &entry) entry.stack.front().SetSchedulerEntry(nullptr);
}

void RoutineScheduler::Finish(Entry& entry) {
    const uint64_t finished = entry.runId;
    Halt(entry);
    // Runs waiting for this one resume in the same step in which it ends, in
    // start order.
    for (size_t i = 0; i < entries.size() && waitingCount > 0; ++i) {
        // Walked by index because a step may start runs and grow the list. Nothing is erased
        // meanwhile, as Finish is called inside Step with stepDepth raised.
        Entry& waiter = *entries[i];
        if (!waiter.over && waiter.waitsForRun == finished) {
            // Cleared before stepping, because the step may make this run wait for yet another
            // one.
            waiter.waitsForRun = 0;
            --waitingCount;
            Step(waiter);
        }
    }
}

// Ends the whole run, even when a nested routine threw: the exception is not passed to the routine
// that waited on it. The callback is moved out and called last, when the run is already marked
// over.
void RoutineScheduler::Fail(Entry& entry, const Component& host, const std::string& message) {
    LogError("Exception in a routine of " + host.TypeName() + (message.empty() ? "" : ": " + message));
    auto onFailure = std::move(entry.onFailure);
    entry.onFailure = nullptr;
    Halt(entry);
    if (onFailure) onFailure(message);
}

void RoutineScheduler::Step(Entry& entry) {
    ++stepDepth;
    while (!entry.over) {
        Component* host = entry.host.Get();
        if (host == nullptr) {
            Halt(entry);
            break;
        }
        Routine leaf = entry.stack.back();
        bool more = false;
        try {
            more = leaf.MoveNext();
        } catch (const std::exception& e) {
            Fail(entry, *host, e.what());
            break;
        } catch (...) {
            Fail(entry, *host, "");
            break;
        }
        if (entry.over) break;  // stopped during its own step
        if (!more) {
            entry.stack.pop_back();
            if (entry.stack.empty()) {
                Finish(entry);
                break;
            }
            continue;  // the routine that waited on the nested one goes on at once
        }
        if (const Routine* nested = leaf.CurrentNested()) {
            // The nested routine already has a run of its own, so this one waits for that run's id
            // instead of stepping the same body from two places.
            if (auto* other = static_cast<Entry*>(nested->SchedulerEntry());
                other != nullptr && !other->over) {
                entry.waitsForRun = other->runId;
                ++waitingCount;
                break;
            }
            // A nested routine that is already done is not pushed, and the loop resumes the
            // waiting routine without losing a frame.
            if (!nested->IsDone()) entry.stack.push_back(*nested);
            continue;  // a nested routine's first step runs inside this one
        }
        ArmWait(entry);
        break;
    }
    --stepDepth;
}

// Notes the frame, both pass counters and the clock at the moment of waiting, for IsReady to
// compare against.
void RoutineScheduler::ArmWait(Entry& entry) {
    entry.yieldFrame = Time::frameCount();
    entry.physicsPassAtYield = physicsPasses;
    entry.endOfFramePassAtYield = endOfFramePasses;
    const YieldValue& wait = entry.stack.back().Current();
    if (std::holds_alternative<WaitRealSeconds>(wait)) {
        entry.waitStart = Time::realtimeSinceStartup();
    } else {
        entry.waitStart = Time::time();
    }
}

bool RoutineScheduler::IsReady(Entry& entry, Pass pass) {
    // A run that waits for another is resumed by Finish, not by a pass.
    if (entry.over || entry.waitsForRun != 0) return false;
    const YieldValue& wait = entry.stack.back().Current();
    const bool laterFrame = Time::frameCount() > entry.yieldFrame;
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, WaitPhysicsStep>) {
                // RunPass raises the counter before the walk. A wait armed during pass 7 stores 7
                // and resumes in pass 8; one armed between passes 6 and 7 stores 6 and resumes in
                // pass 7.
                return pass == Pass::Physics && physicsPasses > entry.physicsPassAtYield;
            } else if constexpr (std::is_same_v<W, WaitEndOfFrame>) {
                return pass == Pass::EndOfFrame && endOfFramePasses > entry.endOfFramePassAtYield;
            } else {
                if (pass != Pass::Frame || !laterFrame) return false;
                if constexpr (std::is_same_v<W, WaitSeconds>) {
                    // WaitSeconds(0.5f) armed at time 10.0 resumes in the first later frame whose
                    // time is at least 10.5. With zero seconds it still waits for the next frame.
                    return Time::time() >= entry.waitStart + w.seconds;
                } else if constexpr (std::is_same_v<W, WaitRealSeconds>) {
                    return Time::realtimeSinceStartup() >= entry.waitStart + w.seconds;
                } else if constexpr (std::is_same_v<W, WaitUntil>) {
                    return w.condition();
                } else if constexpr (std::is_same_v<W, WaitWhile>) {
                    return !w.condition();
                } else if constexpr (std::is_same_v<W, CustomWait>) {
                    return !w.keepWaiting();
                } else {
                    return true;  // next frame, a handed-out object, a finished nested routine
                }
            }
        },
        wait);
}

void RoutineScheduler::RunPass(Pass pass) {
    if (pass == Pass::Physics) ++physicsPasses;
    if (pass == Pass::EndOfFrame) ++endOfFramePasses;
    ++stepDepth;
    // Runs started during the pass have had their first step and wait.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        bool ready = false;
        try {
            ready = IsReady(entry, pass);
        } catch (const std::exception& e) {
            LogError(std::string("Exception in a routine's wait condition: ") + e.what());
            // A standard exception from a condition stops this run alone, and the pass goes on
            // with the others.
            Halt(entry);
        }
        if (ready) Step(entry);
    }
    --stepDepth;
    CompactIfIdle();
}

void RoutineScheduler::ResumeFramePass() {
    RunPass(Pass::Frame);
}
void RoutineScheduler::ResumePhysicsPass() {
    RunPass(Pass::Physics);
}
void RoutineScheduler::ResumeEndOfFramePass() {
    RunPass(Pass::EndOfFrame);
}

// Erasing during a step or pass would shift the indices being walked and free entries still
// referenced, so nested calls return here and the outermost one cleans up.
void RoutineScheduler::CompactIfIdle() {
    if (stepDepth > 0 || overCount == 0) return;
    std::erase_if(entries, [this](const auto& e) {
        if (!e->over) return false;
        Forget(*e);
        return true;
    });
    overCount = 0;
}

void RoutineScheduler::Forget(const Entry& entry) {
    // A run stopped while waiting for another still counts in waitingCount until this point.
    if (entry.waitsForRun != 0) --waitingCount;
    HostRuns& slot = hostSlots[static_cast<size_t>(entry.hostSlot)];
    std::erase(slot.runs, &entry);
    if (!slot.runs.empty()) return;
    // The host may be gone; it keeps the number, which no longer names it.
    slot.host = nullptr;
    freeHostSlots.push_back(entry.hostSlot);
}

void RoutineScheduler::Clear() {
    // Routines held elsewhere can outlive the entries, so stopped runs are detached from them
    // before the entries are freed.
    for (auto& entry : entries) Halt(*entry);
    entries.clear();
    // Hosts keep their old slot numbers; the bounds and identity checks in RunsOf turn those away.
    hostSlots.clear();
    freeHostSlots.clear();
    overCount = 0;
    waitingCount = 0;
}

}  // namespace engine
