/*
 * Recolours the listed sprites that can be reached, stopping earlier blends first so that an older
 * one cannot write over the new colour.
 */
#include "game/ui/sprite_color_effects.h"

#include "game/core/routine_manager.h"

namespace {
constexpr float kBlendSeconds = 0.4f;
}  // namespace

void SpriteColorEffects::SetColor(engine::Color color) {
    StopAll();
    for (const auto& entry : spriteRenderers) {
        if (auto* renderer = entry.Get()) {
            colorC.push_back(RoutineManager::SpriteColorTo(*renderer, color, kBlendSeconds, nullptr));
        }
    }
}

void SpriteColorEffects::SetColorInstant(engine::Color color) {
    StopAll();
    for (const auto& entry : spriteRenderers) {
        if (auto* renderer = entry.Get()) renderer->color = color;
    }
}

void SpriteColorEffects::StopAll() {
    // The manager is asked for only when there are blends to stop, so an idle StopAll does not
    // touch the singleton.
    if (!colorC.empty()) {
        RoutineManager& host = RoutineManager::Instance();
        for (const engine::Routine& routine : colorC) host.StopC(routine);
    }
    colorC.clear();
}
