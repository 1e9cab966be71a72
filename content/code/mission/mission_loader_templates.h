#pragma once
// The mission loaders' templates: the normal and underwater mission loaders
// with their showcase stages (a placement for every enemy id that can be a
// target), the boss loader with its six avatar slots and progress mask, and
// the boss presentation's camera rig.

namespace content {

// Enemy ids 1 to 26 can be targets: 1 to 21 ordinary kinds, 22 to 26 bosses.
inline constexpr int kHighestEnemyID = 26;
inline constexpr const char* kBossCamHolder = "Loaders/BossCamHolder";

void RegisterMissionLoaderTemplates();

}  // namespace content
