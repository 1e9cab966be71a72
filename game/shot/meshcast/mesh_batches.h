#pragma once
// The worker dispatch of the registry's general ray cast and sweep: the
// meshes whose pre-step set toProcess, in registry order, cut into one
// contiguous range per pool worker (fewer when there are fewer meshes), each
// range a single pool task that runs its meshes in order. The main thread
// queues the tasks and waits once, for the last of them to finish. A mesh
// whose step throws, or whose task the pool refuses, is left without a hit and
// its failure noted; the wait always ends. Each step writes only its own mesh,
// so the results do not depend on how the meshes were cut.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/threads/event_wait_handle.h"
#include "engine/threads/thread_pool.h"
#include "game/shot/meshcast/drcm.h"

namespace mesh_batches {

// What every task of one dispatch reads, on the main thread's stack until the wait ends.
template <class Work>
struct Dispatch {
    const Work* work = nullptr;
    DRCM* const* meshes = nullptr;       // the meshes taking part, in registry order
    const std::size_t* slots = nullptr;  // each one's index in the registry (and in failures)
    std::string* failures = nullptr;
    std::atomic<std::size_t> pending{0};  // tasks not yet finished
    engine::ManualResetEvent finished{false};

    // Counts a task as finished, whatever it did; the last one releases the wait.
    void TaskDone() {
        if (pending.fetch_sub(1, std::memory_order_acq_rel) == 1) finished.Set();
    }
};

template <class Work>
struct Range {
    Dispatch<Work>* dispatch = nullptr;
    std::size_t begin = 0;  // into the dispatch's meshes
    std::size_t end = 0;
};

template <class Work>
void RunRange(const Range<Work>& range) noexcept {
    Dispatch<Work>& d = *range.dispatch;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        DRCM& mesh = *d.meshes[i];
        try {
            (*d.work)(mesh);
        } catch (const std::exception& error) {
            mesh.toProcess = false;
            try {
                d.failures[d.slots[i]] = error.what();
            } catch (...) {  // no memory for the message: the mesh still counts as failed
            }
        } catch (...) {
            mesh.toProcess = false;
            try {
                d.failures[d.slots[i]] = "unknown error";
            } catch (...) {
            }
        }
    }
    d.TaskDone();
}

// The main thread's lists, kept from one dispatch to the next so that a
// warm cast allocates only the pool's tasks.
struct Scratch {
    std::vector<DRCM*> meshes;
    std::vector<std::size_t> slots;
};

}  // namespace mesh_batches

// `work(DRCM&)` runs on a pool thread and may touch only the mesh it is
// given. A step that throws writes its message into its mesh's slot of
// `failures` (sized to `count` here), for the main thread to report after the
// wait. Called on the main thread only.
template <class Work>
inline void RunMeshBatches(const std::vector<engine::Ref<DRCM>>& meshes, std::size_t count, const Work& work,
                           std::vector<std::string>& failures) {
    failures.assign(count, std::string());
    static mesh_batches::Scratch scratch;
    scratch.meshes.clear();
    scratch.slots.clear();
    for (std::size_t j = 0; j < count; ++j) {
        DRCM* mesh = meshes[j].Get();
        if (mesh == nullptr || !mesh->toProcess) continue;
        scratch.meshes.push_back(mesh);
        scratch.slots.push_back(j);
    }
    const std::size_t taking = scratch.meshes.size();
    if (taking == 0) return;
    engine::ThreadPool& pool = engine::ThreadPool::Default();
    const std::size_t tasks =
        std::min<std::size_t>(taking, static_cast<std::size_t>(std::max(1, pool.WorkerCount())));

    mesh_batches::Dispatch<Work> dispatch;
    dispatch.work = &work;
    dispatch.meshes = scratch.meshes.data();
    dispatch.slots = scratch.slots.data();
    dispatch.failures = failures.data();
    dispatch.pending.store(tasks, std::memory_order_relaxed);
    static std::vector<mesh_batches::Range<Work>> ranges;
    ranges.resize(tasks);
    for (std::size_t r = 0; r < tasks; ++r) {
        ranges[r] = {&dispatch, r * taking / tasks, (r + 1) * taking / tasks};
    }
    for (mesh_batches::Range<Work>& range : ranges) {
        try {
            // One pointer: the task fits in the work item without an allocation of its own.
            const mesh_batches::Range<Work>* task = &range;
            pool.QueueUserWorkItem([task] { mesh_batches::RunRange(*task); });
        } catch (const std::exception& error) {
            for (std::size_t i = range.begin; i < range.end; ++i) {
                scratch.meshes[i]->toProcess = false;
                failures[scratch.slots[i]] = error.what();
            }
            dispatch.TaskDone();
        }
    }
    (void)dispatch.finished.WaitOne();
}
