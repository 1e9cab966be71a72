#pragma once
// The static events through which the kill-cam and QTE sequences tell every
// sound component to stop and resume. They belong to the kill-cam and QTE
// sound sets; this header holds only the events so that every sound player
// can listen without pulling in those sets.

#include "game/core/event_delegate.h"

struct SoundKillCamEvents {
    // The weapon's initialisation in each mission.
    static inline EventExtensions::EventDelegate<> InitEvent;
    // A kill cam starts; a kill cam ends (raised only at its end, never at other deaths).
    static inline EventExtensions::EventDelegate<> StartKillCamEvent;
    static inline EventExtensions::EventDelegate<> EndKillCamEvent;
};

struct SoundQTEEvents {
    static inline EventExtensions::EventDelegate<> OnQTEStarted;  // the QTE's GUI shows
    static inline EventExtensions::EventDelegate<> Part1Ended;
    static inline EventExtensions::EventDelegate<> OnPart1Started;
    static inline EventExtensions::EventDelegate<> StartPart2EventEnd;  // the second part ends
    static inline EventExtensions::EventDelegate<> StartDeathQTEEvent;
    static inline EventExtensions::EventDelegate<> StartDeathQTEEndEvent;  // the death part ends
};
