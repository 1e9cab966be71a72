#pragma once
// The worker dispatch of the registry's general ray cast and sweep: the
// meshes whose pre-step set toProcess, in registry order, cut into one
// contiguous range per pool worker (fewer when there are fewer meshes). The
// main thread hands the whole batch over in one queued task and waits once,
// for the last range to finish: each task keeps the first half of its ranges
// and queues the other half as a task of its own, so the workers wake one
// another and the main thread pays one hand-off per cast, not one per range.
// A mesh whose step throws, or whose batch the pool refuses, is left without a
// hit and its failure noted; a range a worker cannot queue it runs itself; the
// wait always ends. Each step writes only its own mesh, so the results do not
// depend on how the meshes were cut.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/threads/event_wait_handle.h"
#include "engine/threads/thread_pool.h"
#include "game/shot/meshcast/drcm.h"

namespace mesh_batches {

struct Range {
    std::size_t begin = 0;  // into the dispatch's meshes
    std::size_t end = 0;
};

// What every task of one dispatch reads, on the main thread's stack until the wait ends.
template <class Work>
struct Dispatch {
    const Work* work = nullptr;
    DRCM* const* meshes = nullptr;       // the meshes taking part, in registry order
    const std::size_t* slots = nullptr;  // each one's index in the registry (and in failures)
    std::string* failures = nullptr;
    const Range* ranges = nullptr;
    std::atomic<std::size_t> pending{0};  // ranges not yet finished
    engine::ManualResetEvent finished{false};

    // Counts a range as finished, whatever it did; the last one releases the wait.
    void RangeDone() {
        if (pending.fetch_sub(1, std::memory_order_acq_rel) == 1) finished.Set();
    }
};

template <class Work>
void RunRange(Dispatch<Work>& d, const Range& range) noexcept {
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
    d.RangeDone();
}

template <class Work>
void QueueRanges(Dispatch<Work>& d, std::size_t first, std::size_t last);

// Ranges [first, last) on this worker: the upper half of them goes to another
// worker (which halves it again) before this one runs its own.
template <class Work>
void RunRanges(Dispatch<Work>& d, std::size_t first, std::size_t last) noexcept {
    while (last - first > 1) {
        const std::size_t middle = first + (last - first) / 2;
        try {
            QueueRanges(d, middle, last);
        } catch (...) {  // the pool refuses more work: this worker runs the rest
            break;
        }
        last = middle;
    }
    for (std::size_t r = first; r < last; ++r) RunRange(d, d.ranges[r]);
}

template <class Work>
void QueueRanges(Dispatch<Work>& d, std::size_t first, std::size_t last) {
    // Two words: the task fits in the work item without an allocation of its own.
    Dispatch<Work>* dispatch = &d;
    const auto begin = static_cast<std::uint32_t>(first);  // ranges: at most one per worker
    const auto end = static_cast<std::uint32_t>(last);
    engine::ThreadPool::Default().QueueUserWorkItem(
        [dispatch, begin, end] { RunRanges(*dispatch, begin, end); });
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
    static std::vector<mesh_batches::Range> ranges;
    ranges.resize(tasks);
    for (std::size_t r = 0; r < tasks; ++r) ranges[r] = {r * taking / tasks, (r + 1) * taking / tasks};
    dispatch.ranges = ranges.data();
    try {
        mesh_batches::QueueRanges(dispatch, 0, tasks);
    } catch (const std::exception& error) {
        for (std::size_t i = 0; i < taking; ++i) {
            scratch.meshes[i]->toProcess = false;
            failures[scratch.slots[i]] = error.what();
        }
        return;
    }
    (void)dispatch.finished.WaitOne();
}
