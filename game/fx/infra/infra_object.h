#pragma once
// A scene prop taking part in infravision: hidden while it is on when asked
// to, and lit like its template prop (it copies the template's lightmap
// placement when it becomes active).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/fx/infra_mat_changer.h"

class InfraObject final : public engine::Component, public InfraMatChanger {
public:  // infravision
    void InfraOn() override;
    void InfraOff() override;

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:                                       // set in the scene
    engine::Ref<engine::Renderer> _renderer;  // its own when none is set
    bool disableOnInfra = false;
    engine::Ref<engine::Renderer> templateRenderer;
    bool isTemplate = false;
};
