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

// The mode as the mission page tells it, for the log.
[[nodiscard]] constexpr const char* MissionModeText(MissionModes mode) noexcept {
    switch (mode) {
        case MissionModes::Mission:
            return "main contract";
        case MissionModes::Boss:
            return "boss";
        case MissionModes::FreelancePrey:
            return "freelance prey";
        case MissionModes::FreelanceHunter:
            return "freelance hunter";
        case MissionModes::DailyHunting:
            return "daily hunt";
        case MissionModes::None:
            break;
    }
    return "no mode";
}
