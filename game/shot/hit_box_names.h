#pragma once
// The hit zones by the words a player's log uses for them.

#include <string_view>

#include "game/shot/hit_box_type.h"

[[nodiscard]] constexpr std::string_view HitBoxName(HitBoxType zone) noexcept {
    switch (zone) {
        case HitBoxType::BodyShot:
            return "body";
        case HitBoxType::HeadShot:
            return "head";
        case HitBoxType::BrainShot:
            return "brain";
        case HitBoxType::HeartShot:
            return "heart";
        case HitBoxType::LungShot:
            return "lung";
        case HitBoxType::Any:
            break;
    }
    return "no zone";
}
