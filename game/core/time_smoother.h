#pragma once
// The engine's frame time smoothed over the last 128 frames, for the views
// and cameras that must not jitter with one slow frame.

#include <array>

#include "game/core/persistent_component.h"

namespace Vexmo {

class TimeSmoother final : public PersistentComponent<TimeSmoother> {
public:
    TimeSmoother();

public:  // engine callbacks
    void LateFrameUpdate() override;

public:  // queries, in seconds
    [[nodiscard]] float SmoothDeltaTime() const noexcept { return smoothDeltaTime; }
    [[nodiscard]] float DeltaTime() const noexcept;

private:
    [[nodiscard]] float Smoothed() const noexcept;

    static constexpr int listLength = 128;
    std::array<float, listLength> timeList{};  // ring of frame deltas
    int index = 0;
    float oldSmoothTime = 0;
    float smoothDeltaTime = 0;
};

}  // namespace Vexmo
