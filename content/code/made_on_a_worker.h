#pragma once
// Content that takes milliseconds to make and is the same for the whole
// process (graded tables, placeholder pictures) is made once on a worker
// thread: the first call starts it, from the family's registration, which
// runs before the first frame; the builder that needs it takes it with get(),
// by then long done. Nothing else may touch the value until get() hands it
// over, and Make must not touch the engine's world.

#include <future>

namespace content {

template <class T, T (*Make)()>
[[nodiscard]] const std::shared_future<T>& MadeOnAWorker() {
    static const std::shared_future<T> made = std::async(std::launch::async, Make).share();
    return made;
}

}  // namespace content
