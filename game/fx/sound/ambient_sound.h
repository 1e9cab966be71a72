#pragma once
// An ambient sound of a scene and the event that starts them all: raised
// when a loading screen has opened on a scene whose ambient sounds should
// start. Every active ambient sound plays its source then; an inactive one
// is not listening and stays silent.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"

class AmbientSound final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:
    void Play();

    static inline EventExtensions::EventDelegate<> start;
    engine::Ref<engine::AudioSource> source;  // the object's own source when not set
};
