#pragma once
// An alpha pulse over a group of pulses: reads the alpha of its main child
// and writes each child's share (child max × value − child min), and forwards
// the renderer and property operations to every child in order.

#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/ui/widgets/alpha_pulse.h"

class AlphaPulseMultiple final : public AlphaPulse {
public:
    void GetPropertyBlock() override;
    void SetRendererDisabled() override;
    void SetRendererEnabled() override;
    [[nodiscard]] float GetRendererAlpha() override;
    void SetRendererAlpha(float alpha) override;
    void SetFloatProperty(int id, float value) override;
    void SetFloatProperty(std::string_view name, float value) override;    // skips empty slots
    [[nodiscard]] bool IsEnabled() override;                               // every child
    [[nodiscard]] float GetFloatProperty(std::string_view name) override;  // the first child; 0 without

    std::vector<engine::Ref<AlphaPulse>> renderers;
    int mainRendrerNo = 0;

private:
    template <class F>
    void ForEachChild(F&& f) {
        for (const auto& child : renderers) {
            if (auto* pulse = child.Get()) f(*pulse);
        }
    }
};
