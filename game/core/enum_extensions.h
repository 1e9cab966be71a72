#pragma once

#include "game/shot/hit_box_type.h"

class EnumExtensions final {
public:
    // The organ zones: brain, heart and lung.
    [[nodiscard]] static constexpr bool IsOrgan(HitBoxType type) noexcept {
        return type == HitBoxType::BrainShot || type == HitBoxType::HeartShot || type == HitBoxType::LungShot;
    }

    EnumExtensions() = delete;
};
