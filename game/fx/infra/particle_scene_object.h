#pragma once
// A particle effect of the map that runs at the Global timeline's speed:
// paused while the timeline stops, played again at the restored scale. It
// looks the same under infravision.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/renderer.h"
#include "game/core/time_manager.h"
#include "game/core/timeline_membership.h"
#include "game/fx/infra_mat_changer.h"

class ParticleSceneObject final : public engine::Component, public InfraMatChanger, public ITime {
public:  // infravision: nothing changes, and it does not register
    void InfraOn() override {}
    void InfraOff() override {}

public:  // the Global timeline
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float scale) override;
    void SetTime(TimeManager::Timelines from, float scale) override;

public:  // engine callbacks
    void OnActivated() override { membership.Join(TimeManager::Timelines::Global, *this); }
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }

public:  // set in the scene
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::ParticleSystem> particle;

public:  // state
    bool paused = false;
    bool isQuiting = false;

private:
    void Resume(float scale);

    TimelineMembership membership;
};
