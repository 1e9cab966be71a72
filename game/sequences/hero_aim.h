#pragma once
// The visible hero model's arm aim: it poses the rig's aim animation for a
// pitch. So far only the pitch it holds.

#include "engine/core/component.h"

class HeroAim final : public engine::Component {
public:
    void Aim(float pitchDegrees) noexcept { xAngle = pitchDegrees; }

    float xAngle = 0;  // degrees: the pitch now posed
};
