#pragma once
// The parts of a gun model's kill-cam muzzle flash. The model keeps them
// hidden at rest and hides them again when the kill cam stops the flash; the
// flash's clip shows them and starts their particles at the shot.

#include "engine/core/component.h"

class MuzzleFlashParts final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // clip events
    void ShowParts();
};
