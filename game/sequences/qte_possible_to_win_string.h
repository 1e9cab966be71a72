#pragma once
// A hint over the QTE that flickers when the QTE that has just started cannot
// be won (the organ hit would not kill the attacker) and stays hidden when it
// can. It listens to the QTE sound manager's start while active.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Renderer;
}

class QtePossibleToWinString final : public engine::Component {
public:
    static constexpr float kFlickerSeconds = 0.3f;

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:
    void StartQTE();
    // Toggles the text until the hint's object is inactive at a check.
    engine::Routine Flicker();

public:  // scene data
    engine::Ref<engine::Renderer> text;
    bool Passible = false;  // not read
};
