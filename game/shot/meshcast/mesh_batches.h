#pragma once
// The worker dispatch of the registry's general ray cast and sweep: one task
// per registered mesh whose pre-step set toProcess, in registry order, in
// batches of at most 32 (the wait takes at most 64 handles). The main thread
// waits for each batch before it queues the next. A task that throws, or one
// the pool refuses, leaves its mesh without a hit and its event signalled, so
// the wait always ends.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/threads/event_wait_handle.h"
#include "engine/threads/thread_pool.h"
#include "game/shot/meshcast/drcm.h"

inline constexpr std::size_t kMeshBatchSize = 32;

// `work` runs on a pool thread and may touch only the mesh it is given. A
// task that throws writes its message into its own slot of `failures` (sized
// to `count` here), for the main thread to report after the wait.
inline void RunMeshBatches(const std::vector<engine::Ref<DRCM>>& meshes, std::size_t count,
                           const std::function<void(DRCM&)>& work, std::vector<std::string>& failures) {
    failures.assign(count, std::string());
    engine::ThreadPool& pool = engine::ThreadPool::Default();
    std::vector<std::unique_ptr<engine::ManualResetEvent>> events;
    std::vector<engine::WaitHandle*> handles;
    for (std::size_t start = 0; start < count; start += kMeshBatchSize) {
        const std::size_t end = std::min(count, start + kMeshBatchSize);
        events.clear();
        handles.clear();
        for (std::size_t j = start; j < end; ++j) {
            DRCM* mesh = meshes[j].Get();
            const bool queue = mesh != nullptr && mesh->toProcess;
            auto& event = events.emplace_back(std::make_unique<engine::ManualResetEvent>(!queue));
            handles.push_back(event.get());
            if (!queue) continue;
            try {
                std::string* failure = &failures[j];
                pool.QueueUserWorkItem(
                    [mesh, &work, failure] {
                        try {
                            work(*mesh);
                        } catch (const std::exception& error) {
                            mesh->toProcess = false;
                            *failure = error.what();
                        } catch (...) {
                            mesh->toProcess = false;
                            *failure = "unknown error";
                        }
                    },
                    *event);
            } catch (const std::exception& error) {
                mesh->toProcess = false;
                failures[j] = error.what();
                event->Set();
            }
        }
        (void)engine::WaitHandle::WaitAll(handles);
    }
}
