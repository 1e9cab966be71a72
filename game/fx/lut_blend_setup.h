#pragma once
// The colour-grading situations of a mission and the look of each.

#include <memory>

#include "engine/math/animation_curve.h"
#include "engine/render/texture.h"

namespace LUTSystem {

enum class LutAnimTypes {
    Normal = 0,
    Zooming = 1,
    Zoomed = 2,
    Shoot = 3,
    CustomsShoot = 4,
    QTE = 5,
    QTEPart1Success = 6,
    QTEPart2SuccessQteCam = 7,
    QTEPart2SuccessGameCam = 8,
    QTEFailQteCam = 9,
    QTEFailDeathCam = 10,
    QTEDeath = 11,
    KillCamPart1 = 12
};

struct LutBlendSetup {
    std::shared_ptr<engine::Texture> lutTex;
    engine::AnimationCurve blendCurve;  // normalised time -> blend amount
    float animTime = 0;                 // seconds of the blend animation
};

}  // namespace LUTSystem
