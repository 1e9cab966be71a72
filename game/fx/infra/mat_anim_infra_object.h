#pragma once
// A prop with an animated material that follows infravision and the Global
// timeline without changing: it only keeps its place in both registries while
// active (and stays while the application quits).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/core/time_manager.h"
#include "game/core/timeline_membership.h"
#include "game/fx/infra_mat_changer.h"

class MatAnimInfraObject final : public engine::Component, public InfraMatChanger, public ITime {
public:  // infravision and the timeline: nothing changes
    void InfraOn() override {}
    void InfraOff() override {}
    void StopTime(TimeManager::Timelines /*from*/) override {}
    void StartTime(TimeManager::Timelines /*from*/, float /*time*/) override {}
    void SetTime(TimeManager::Timelines /*from*/, float /*time*/) override {}

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }

public:  // set in the scene
    engine::Ref<engine::Renderer> _renderer;

public:  // state
    bool isQuiting = false;

private:
    TimelineMembership membership;
};
