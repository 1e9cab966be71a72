#pragma once
// The infravision sounds: a start sound and a loop when it comes on, a stop
// sound when it goes off after having been on. The three sources are the
// object's own, in the order start, loop, stop; they join the mission's
// effects mixer group once a mission and the mixer groups exist.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"

class InfravisionManager final : public engine::Component {
public:  // engine callbacks
    // Takes the three sources and subscribes its four listeners.
    void OnActivated() override;
    void OnDeactivated() override;

public:  // listeners
    void StartInfravision();
    void EndInfravision();
    // The weapon's initialisation ended: route the sources.
    void InitManager();
    // The sound switch: mute the sources while sounds are off (after routing).
    void Mute();
    void LoopPlay();

public:
    static inline engine::Ref<InfravisionManager> Instance;
    static inline EventExtensions::EventDelegate<> StartInfravisionEvent;
    static inline EventExtensions::EventDelegate<> EndInfravisionEvent;
    static inline EventExtensions::EventDelegate<> Init;  // raised by the weapon at the end of its set-up
    static void ResetForTesting() noexcept;

public:  // state
    engine::Ref<engine::AudioSource> start;
    engine::Ref<engine::AudioSource> loop;
    engine::Ref<engine::AudioSource> stop;
    bool startInfravision = false;  // the start sound played and the stop sound is due
    bool initBool = false;          // routed to the mixer
};
