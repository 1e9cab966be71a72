/*
 * Registers with the infravision helper while active, switches its renderer on the helper's calls
 * and takes its lightmap placement from a template.
 */
#include "game/fx/infra/infra_object.h"

#include "game/fx/infra_vision_helper.h"

void InfraObject::InfraOn() {
    if (!disableOnInfra) return;
    if (engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
}

void InfraObject::InfraOff() {
    if (!disableOnInfra) return;
    if (engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
}

void InfraObject::OnActivated() {
    InfraVisionHelper::Register(*this);
    if (!_renderer) _renderer = GetComponent<engine::Renderer>();
    engine::Renderer* renderer = _renderer.Get();
    const engine::Renderer* lit = templateRenderer.Get();
    // The template itself keeps its own placement, as does an object lacking either renderer.
    if (isTemplate || renderer == nullptr || lit == nullptr) return;
    renderer->lightmapIndex = lit->lightmapIndex;
    renderer->lightmapScaleOffset = lit->lightmapScaleOffset;
}

void InfraObject::OnDeactivated() {
    InfraVisionHelper::Unregister(*this);
}
