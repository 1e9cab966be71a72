#pragma once
// When a stand-in answers a call the game made on the main thread: inside the
// call, in a later frame, or never. "Frames after the call" counts frames that
// start after it; the answer arrives in that frame's Input phase (sdk_pump.h).

#include <stdexcept>

namespace engine {

class Delivery {
public:  // the choices
    [[nodiscard]] static constexpr Delivery AtOnce() noexcept { return Delivery(0); }
    [[nodiscard]] static constexpr Delivery NextFrame() noexcept { return Delivery(1); }
    // 0 is AtOnce; a negative count is a programmer error.
    [[nodiscard]] static constexpr Delivery AfterFrames(int frames) {
        if (frames < 0) throw std::invalid_argument("Delivery::AfterFrames needs 0 or more frames");
        return Delivery(frames);
    }
    [[nodiscard]] static constexpr Delivery Never() noexcept { return Delivery(kNever); }

public:  // queries
    [[nodiscard]] constexpr bool IsAtOnce() const noexcept { return frames == 0; }
    [[nodiscard]] constexpr bool IsNever() const noexcept { return frames == kNever; }
    // Frames after the call; meaningless for Never.
    [[nodiscard]] constexpr int Frames() const noexcept { return frames; }
    constexpr bool operator==(const Delivery&) const noexcept = default;

private:
    static constexpr int kNever = -1;
    constexpr explicit Delivery(int frames) noexcept : frames(frames) {}
    int frames;
};

}  // namespace engine
