/*
 * Lets one set of inherited fades drive a group of pulses. The fades run on this object and reach
 * the children through their accessors, leaving the children's own state and routines alone. Alpha
 * is read from one child but written to all filled slots, so the main child sets where a fade
 * starts for the group.
 */
#include "game/ui/widgets/alpha_pulse_multiple.h"

void AlphaPulseMultiple::GetPropertyBlock() {
    ForEachChild([](AlphaPulse& child) { child.GetPropertyBlock(); });
}

void AlphaPulseMultiple::SetRendererDisabled() {
    ForEachChild([](AlphaPulse& child) { child.SetRendererDisabled(); });
}

void AlphaPulseMultiple::SetRendererEnabled() {
    ForEachChild([](AlphaPulse& child) { child.SetRendererEnabled(); });
}

float AlphaPulseMultiple::GetRendererAlpha() {
    // An index outside the list reads as alpha 0, as does an empty slot.
    if (mainRendrerNo < 0 || static_cast<size_t>(mainRendrerNo) >= renderers.size()) return 0;
    auto* main = renderers[static_cast<size_t>(mainRendrerNo)].Get();
    return main != nullptr ? main->GetRendererAlpha() : 0;
}

void AlphaPulseMultiple::SetRendererAlpha(float alpha) {
    ForEachChild([alpha](AlphaPulse& child) {
        // At a group value of 0.5, a child with max 0.8 and min 0 gets 0.4.
        child.SetRendererAlpha(child.GetMaxAlpha() * alpha - child.GetMinAlpha());
    });
}

void AlphaPulseMultiple::SetFloatProperty(int id, float value) {
    ForEachChild([id, value](AlphaPulse& child) { child.SetFloatProperty(id, value); });
}

void AlphaPulseMultiple::SetFloatProperty(std::string_view name, float value) {
    ForEachChild([name, value](AlphaPulse& child) { child.SetFloatProperty(name, value); });
}

// An empty slot makes the answer false, while an empty list gives true.
bool AlphaPulseMultiple::IsEnabled() {
    for (const auto& child : renderers) {
        auto* pulse = child.Get();
        if (pulse == nullptr || !pulse->IsEnabled()) return false;
    }
    return true;
}

float AlphaPulseMultiple::GetFloatProperty(std::string_view name) {
    if (renderers.empty()) return 0;
    auto* first = renderers.front().Get();
    return first != nullptr ? first->GetFloatProperty(name) : 0;
}
