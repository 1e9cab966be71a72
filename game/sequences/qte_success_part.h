#pragma once
// The end of a won QTE: the attacker dies in slow motion before the QTE
// camera, the rig glides to its end node and the grading blends to the
// success look. A trigger of successAnim (scene data) calls SwitchCamera,
// which hands back to the first-person view and the game.

#include "engine/core/ref.h"
#include "game/fx/lut_blend_setup.h"
#include "game/sequences/basic_qte_part.h"
#include "game/ui/widgets/curve_anim.h"
#include "game/ui/widgets/curve_anim_simple.h"

namespace engine {
class GameObject;
}
namespace LUTSystem {
class SceneLUT;
}
class QTEAimController;
class QTEManager;
class ParticlesTimer;

class QTESuccessPart : public BasicQTEPart {
public:                           // engine callbacks
    void FrameUpdate() override;  // the aim-follow step
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // part
    void StartPart(std::function<void()> onEnd) override;
    [[nodiscard]] engine::Routine Iterate() override;
    void OnPartEnded() override;
    void ResetToDefault() override;

public:  // scene-bound calls
    void SwitchCamera();
    void DestroyQTEDino();
    [[nodiscard]] engine::Vector3 GetCamTargetScreenPos(const engine::Transform& node) const;
    [[nodiscard]] engine::Vector3 GetUICamPos(const engine::Transform& node) const;
    [[nodiscard]] engine::Camera* GetCurrentCamera() const;
    [[nodiscard]] bool HasSwitchedCamera() const noexcept { return switchedCamera; }

public:  // scene data
    engine::Ref<QTECamera> qteCams;
    engine::Ref<QTEGui> qteGUI;
    engine::Ref<HeroAim> heroAim;
    engine::Ref<engine::Transform> successEndCamPos;
    engine::Ref<QTEManager> qteManager;
    engine::Ref<LUTSystem::SceneLUT> sceneLut;
    engine::Ref<QTEAimController> aimController;
    CurveAnim successAnim;  // its duration is in part lengths
    CurveAnimSimple successLutAnim;
    CurveAnimSimple qteTimeAnim;
    CurveAnimSimple particlesTimeAnim;

public:  // run-time
    engine::Ref<engine::GameObject> particles;
    engine::Ref<ParticlesTimer> particlesTimer;
    LUTSystem::LutAnimTypes currentLutType = LUTSystem::LutAnimTypes::QTEPart2SuccessQteCam;

protected:
    // One step of the routine shared by both success parts; `chained` ramps only QTEDeath.
    [[nodiscard]] engine::Routine Glide(float length, bool chained);
    bool switchedCamera = false;
};
