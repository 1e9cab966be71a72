#pragma once
// The clip player of one gun model on the gun page and the receiver of its
// upgrade clips' events ("UpgradeAnim", "ScopeUpgradeAnim", "GunUpgradeEnd",
// "MenuAnimWeaponScope4"). A jump to a clip time (RewindTo, SkipAnimation)
// samples the pose without running the clip, so it fires none of the events
// it passes over: a skip relies on that to end the upgrade exactly once.

#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

class UpgradeAnim final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the clip player
    void RunAnimation(std::string_view clip);
    // Poses the clip at normalizedTime (0 to 1) and stops it.
    void RewindTo(std::string_view clip, float normalizedTime);
    // Puts the clip on its end; panes it hid come back, since the jump skips
    // the event that would have shown them.
    void SkipAnimation(std::string_view clip);

public:  // clip events
    void SetAnimStartPositions();
    void ResetToAnimStartState();
    void SetGunNormalPos();
    void TurnParticleOn();
    void ShowStatsWindow();
    void UpgradeAnimEnded();
    void AnimStats();
    // The menu's panes around the gun, out while the gun is upgraded.
    void GunUpgradeHidePanes();
    void GunUpgradeShowPanes();

public:  // set up with the model, and state
    engine::Vector3 upgradeAnimStartPos{};
    engine::Vector3 upgradeAnimStartRotEuler{};
    engine::Vector3 normalGunPos{};
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::GameObject> particle;  // the scope-in effect; may be absent
    bool panesHidden = false;
};
