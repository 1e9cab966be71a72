#pragma once
// What a mode button of the map page says about its mode.

enum class MissionModeStatus {
    Completed = 0,
    Available = 1,
    TutorialLocked = 2,
    TimeLocked = 3,
    Locked = 4,
    NotInitialized = 5,
};
