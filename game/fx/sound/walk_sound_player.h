#pragma once
// The player's footsteps: two clips that take turns.

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class WalkSoundPlayer final : public engine::Component {
public:                            // engine callbacks
    void OnFirstFrame() override;  // the first step is clip1
    void OnActivated() override;   // routes the source at each mission scene load
    void OnDeactivated() override;

public:
    [[nodiscard]] bool IsPlaying() const { return source && source->isPlaying(); }
    void Play();  // the other clip of the pair
    void OnSceneLoaded();

    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> clip1;
    std::shared_ptr<engine::AudioClip> clip2;
};
