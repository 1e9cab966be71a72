#pragma once
// The camera set-up of a boss introduction: which position animation and
// which field-of-view animation the presentation camera plays. A value
// record; a missed look-up yields (0, 0).

#include <cstdint>

struct BossCamSetup {
    std::int32_t positionAnimNo = 0;
    std::int32_t fovAnimNo = 0;

    [[nodiscard]] bool operator==(const BossCamSetup&) const = default;
};
