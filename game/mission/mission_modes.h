#pragma once
// The mode of a mission: chosen on the map page, stored in the mission record
// and read by the energy statistics and the post-game page.

enum class MissionModes {
    Mission = 0,
    Boss = 1,
    FreelancePrey = 2,
    FreelanceHunter = 3,
    DailyHunting = 4,
    None = 5
};
