/*
 * Shows a colour on the overlay through a cached property block, switching the renderer on for a
 * lit colour and off for black or on deactivation. The block is filled before its first write, so
 * it starts from what the renderer already holds.
 */
#include "game/ui/widgets/button_shine.h"

#include <algorithm>

void ButtonShine::OnDeactivated() {
    if (auto* renderer = shineRenderer.Get()) renderer->SetEnabled(false);
}

void ButtonShine::GetPropertyBlock() {
    if (initialized) return;
    if (auto* renderer = shineRenderer.Get()) renderer->GetPropertyBlock(propertyBlock);
    initialized = true;
}

void ButtonShine::SetColorPropertyBlock(std::string_view name, engine::Color value) {
    GetPropertyBlock();
    auto* renderer = shineRenderer.Get();
    if (renderer == nullptr) return;
    // One channel above zero is enough to light it.
    if (std::max({value.r, value.g, value.b}) > 0) {
        renderer->SetEnabled(true);
        propertyBlock.SetColor(name, value);
        renderer->SetPropertyBlock(propertyBlock);
    } else {
        renderer->SetEnabled(false);
    }
}
