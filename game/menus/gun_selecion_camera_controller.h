#pragma once
// The gun page's preview camera: it slides along the row of gun turntables,
// keeps only the turntables in view shown, and leaves the offered gun of a
// running special offer visible for the offer's render. A gun whose model has
// not loaded yet stands on its turntable as a placeholder until it arrives.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

class GunPreview;
class GunSelectionController;
class GunSelectionRotation;

class GunSelecionCameraController final : public engine::Component {
public:  // lifecycle
    void Init(GunSelectionController& controller);

public:  // models, by gun group index 0 to 13
    // The model of the group; a placeholder from fakeTemplate while none has
    // loaded. None outside the row, or without a placeholder template.
    GunPreview* operator[](int index);
    void Set(int index, GunPreview& model);
    // A loaded model takes the place of the group's placeholder or older
    // model. An object without a GunPreview is logged and dropped.
    void SetGunTemplate(int index, engine::GameObject& model);

public:  // the camera; x is the holder's local x, 4 per gun group
    void SetGun(int x, bool hideWeapon);
    // Slides over 0.6 s (quartic in-out) while the menu animation counter is raised.
    void ChangeGun(int x);
    void HideGun(int id);
    void HideAll();
    void EnableSpecialOfferGun(int no);

public:  // upgrade animations of the model of a group (gun_selecion_camera_controller_upgrade.cpp)
    // Marks the model with the kind of animation the next upgrade plays.
    void MarkUpgradeKind(int group, bool normal);
    // The turntable back to rest (0.3 s), then onLaunched, then the model's clip.
    void RunNormalUpgradeAnim(std::function<void()> onLaunched);
    void RunScopeUpgradeAnim(int group, std::function<void()> onLaunched);
    // The model's clip at its end, without its events, and the turntable
    // turning again; a scope upgrade also remounts the scope.
    void SkipUpgradeAnim(int group, bool scope);
    // The new scope mounted, then the page's end of the upgrade.
    void EndUpgradeAnim(int group);
    void EnableGunRotation();

public:  // the blurred background behind an upgrade: 0.8 s to three quarters dark and back
    void BlurInBG(engine::Renderer& renderer);
    void BlurOutBG(engine::Renderer& renderer);
    // The fades themselves; the gun models start them on this component too.
    // The fade out switches the renderer off at its end.
    engine::Routine BlurInBGC(engine::Ref<engine::Renderer> renderer);
    engine::Routine BlurOutBGC(engine::Ref<engine::Renderer> renderer);

public:                                                       // scene references and state
    std::vector<engine::Ref<GunPreview>> guns;                // by gun group index
    std::vector<engine::Ref<GunSelectionRotation>> rotators;  // by gun group index
    const engine::Template* fakeTemplate = nullptr;           // the placeholder model
    engine::Ref<engine::Transform> cameraHolder;
    engine::Ref<GunSelectionController> gunSelectionController;
    int lastSelectedGun = 0;
    int currentSelectedGun = 0;
    int specialOfferGunId = -1;  // −1: no offered gun is shown

private:
    static constexpr int kStep = 4;
    static constexpr float kBlurSeconds = 0.8f;
    engine::Routine Blur(engine::Ref<engine::Renderer> renderer, bool in);
    engine::Routine UpgradeSequence(int group, std::function<void()> onLaunched, std::string clip);
    void Attach(int index, GunPreview& model);
    [[nodiscard]] GunSelectionRotation* TurntableOf(int group) const;
    engine::Routine upgrade;
    static constexpr float kMoveSeconds = 0.6f;

    void ShowTurntable(int id, bool shown);
    engine::Routine MoveCamera(float targetX);
    engine::Routine move;
};
