#pragma once
// The end of a lost QTE: the aim ring shrinks away while the QTE camera keeps
// following the attacker in the fail look; then the view cuts to the death
// camera, which plays "QTE_cam_head_deathShort" in the death look while the
// slowed timelines come back to speed. The manager's EndGameplay follows.

#include <string_view>

#include "engine/core/ref.h"
#include "game/fx/lut_blend_setup.h"
#include "game/sequences/basic_qte_part.h"
#include "game/ui/widgets/curve_anim.h"
#include "game/ui/widgets/curve_anim_simple.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine
namespace LUTSystem {
class SceneLUT;
}
class QTEAimController;
class QTEManager;
class ParticlesTimer;

class QTEDeathPart final : public BasicQTEPart {
public:
    enum class EndType { Part1Fail = 0, ShotToQuickly = 1, ShotToLate = 2, NotEnoughDamage = 3 };
    static constexpr std::string_view kDeathClip = "QTE_cam_head_deathShort";
    static constexpr float kDeathClipSpeed = 1.3f;

public:                           // engine callbacks
    void FrameUpdate() override;  // the aim-follow step
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // part
    void StartPart(std::function<void()> onEnd) override;
    [[nodiscard]] engine::Routine Iterate() override;
    void OnPartEnded() override;
    void SetEndType(EndType type) noexcept { endType = type; }
    void SwitchCamera();
    void DestroyQTEDino();
    [[nodiscard]] static LUTSystem::LutAnimTypes StartLook(EndType type) noexcept;

public:  // the death camera
    void ShowDeathCam();
    void HideDeathCam();

public:  // scene data
    engine::Ref<QTECamera> qteCams;
    engine::Ref<QTEGui> qteGUI;
    engine::Ref<HeroAim> heroAim;
    engine::Ref<engine::Transform> part1EndCamPos;
    engine::Ref<QTEManager> qteManager;  // not read
    engine::Ref<LUTSystem::SceneLUT> sceneLut;
    engine::Ref<QTEAimController> aimController;
    CurveAnim deathAnim;
    CurveAnimSimple failLutAnim;
    CurveAnimSimple deathLutAnim;
    CurveAnimSimple qteTimeAnim;
    CurveAnimSimple particlesTimeAnim;
    engine::Ref<engine::Animation> deathAnimation;  // on the death camera's object
    engine::Ref<engine::Camera> deathCamera;

public:  // run-time
    EndType endType = EndType::Part1Fail;
    engine::Ref<engine::GameObject> particles;
    engine::Ref<ParticlesTimer> particlesTimer;
    LUTSystem::LutAnimTypes currentLutType = LUTSystem::LutAnimTypes::QTEFailQteCam;
    bool switchedCamera = false;
};
