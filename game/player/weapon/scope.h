#pragma once
// A scope model: the glass that shows the scope picture and its top, which
// the HUD's scope overlay follows.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/ui/widgets/alpha_pulse.h"

class Scope final : public engine::Component {
public:
    void FindRenderer() {}

public:
    engine::Ref<engine::Transform> effectsHolder;
    engine::Ref<engine::GameObject> fakeGlass;
    engine::Ref<AlphaPulse> alphaManager;  // the glass's fade
    engine::Ref<engine::Transform> addonTop;
};
