#pragma once
// A map decoration or prop that plays one legacy clip at the speed of the
// Global timeline: stopped with it, played again at the restored scale. It
// registers without hearing the current scale, so one that becomes active
// while the timeline runs slowed keeps its own speed until the next change.
// It also takes part in infravision, looking the same either way.

#include <string>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/core/time_manager.h"
#include "game/core/timeline_membership.h"
#include "game/fx/infra_mat_changer.h"

class AnimatedSceneObject final : public engine::Component, public InfraMatChanger, public ITime {
public:  // infravision
    void InfraOn() override {}
    void InfraOff() override {}

public:  // engine callbacks
    // Joins infravision and the Global timeline.
    void OnActivated() override;
    // Leaves both, except while the application quits.
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }

public:  // the Global timeline
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:  // set-up
    // Takes the object's own renderer when none is set.
    void Setup();

public:  // set in the scene
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Animation> anim;
    std::string clipName;

public:  // state
    bool isQuiting = false;

private:
    void PlayAt(float speed);

    TimelineMembership membership;
};
