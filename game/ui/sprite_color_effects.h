#pragma once
// Tints a group of sprites, at once or over 0.4 s. The blends run on the
// routine manager's host, so they outlive the tinted page's changes until
// StopAll stops them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"

class SpriteColorEffects final : public engine::Component {
public:  // commands
    // Each renderer blends from the colour it shows when the call is made.
    void SetColor(engine::Color color);
    void SetColorInstant(engine::Color color);
    void StopAll();

public:  // authored, and state
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    std::vector<engine::Routine> colorC;
};
