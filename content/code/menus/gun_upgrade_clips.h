#pragma once
// The clips of the gun page's upgrade animations and where their events
// land: on every display gun model the upgrade clips (received by its
// UpgradeAnim), on each stat value its slide, and on the stats panel the
// slide whose events switch the three columns.

#include <span>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"

namespace content {

struct ClipEvent {
    float time;  // seconds into the clip
    std::string_view function;
};
struct ClipRow {
    std::string_view name;
    float length;  // seconds
    std::span<const ClipEvent> events;
};

[[nodiscard]] std::span<const ClipRow> GunModelUpgradeClips();
[[nodiscard]] const ClipRow& GunStatsSlideClip();
[[nodiscard]] const ClipRow& SliderStatsRightClip();

// Adds the rows' clips to the player; each clip lifts "Model" and sets it back.
void AddClips(engine::Animation& player, std::span<const ClipRow> rows);
// The model's UpgradeAnim and its clips, on the model's own clip player.
void AddModelUpgradeClips(engine::GameObject& model);

}  // namespace content
