#pragma once
// The stand-ins' work for the main thread: answers that come in a later frame,
// messages from native code, the gamepad's per-frame sampling. One system of
// the current engine runs it, in the Input phase, so Update sees what arrived.
// The queue is process-wide; each engine gets its own system on first use.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/sdk/delivery.h"

namespace engine {

class SdkPump final {
public:  // commands
    // Main thread. Makes the current engine run the pump (once per engine);
    // does nothing while no engine runs. Every main-thread entry point of the
    // stand-ins calls it, so tests need not.
    static void Install();
    // Any thread. Runs `work` on the main thread in the pump's pass of the
    // `framesLater`-th frame from now (1 or more; 1 is the next pass). Work due
    // in the same pass runs in the order it was posted.
    static void Post(std::function<void()> work, int framesLater = 1);
    // Main thread: inside this call for AtOnce, posted for later, dropped for Never.
    static void Deliver(Delivery when, std::function<void()> work);
    // A step that runs at the start of every pass, before the posted work;
    // added once per key for the process (the gamepad's sampling).
    static void AddFrameStep(const void* key, std::function<void()> step);

public:  // tests
    [[nodiscard]] static std::size_t PendingCount();
    // Drops the posted work; frame steps stay.
    static void Clear();

    SdkPump() = delete;

private:
    static void RunPass();
};

}  // namespace engine
