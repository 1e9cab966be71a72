#pragma once
// The game's sounds. So far the mute event (raised after the saved record is
// read and after each change of the music or sound switch, so that the sound
// players apply the switches) and the two interface sounds, which play
// nothing until the sound players exist.

#include "game/core/event_delegate.h"

class SoundManager {
public:
    static inline EventExtensions::EventDelegate<> muteSound;

    // The player's walk sound; nothing while it already plays. The sounds
    // themselves come with the sound manager: until then the requests are counted.
    static void PlayWalk() noexcept { ++walkRequests; }
    static inline int walkRequests = 0;
    static void PlayButtonClick() noexcept {}
    static void PlayButtonSwitch() noexcept {}
    static void PlayVerticalMove() noexcept {}  // the popup slide sound
    static void PlayInfravisionRecharge() noexcept {}  // the battery refilled

    SoundManager() = delete;
};
