#pragma once
// A muzzle flash: the sprite and its light show for one moment at a random
// size and turn. What starts it is an animation event of the gun model. Its
// size and turn come from the effects' own random stream: a shot's flash must
// not move the shared draws that decide the hunt.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/light.h"

class MuzzleFlashAnimate final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    engine::Routine MuzzleShow();
    void StartMuzzleShow() { StartRoutine(MuzzleShow()); }

public:                                // scene data
    engine::Ref<engine::Light> light;  // may be absent

private:
    void Show(bool shown);
};
