#pragma once
// The ads sample's debug panel: the right half of the screen, a scroll view
// over the advert manager's debug text (its configuration handler's
// included). One is kept for the run; it survives scene loads.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace Vexmo::Ads::Example {

class DebugPrinter final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void DrawImmediateGui() override;

public:
    [[nodiscard]] static bool Exists() noexcept { return static_cast<bool>(instance); }
    static void ResetForTesting() noexcept { instance = {}; }

    static inline engine::Ref<DebugPrinter> instance;

private:
    engine::Vector2 scrollPosition;
};

}  // namespace Vexmo::Ads::Example
