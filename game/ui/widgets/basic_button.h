#pragma once
// The common button. A tap counts only through CanClick, whose tests run in a
// fixed order (the bypass, the menu and popup animation counters, the own
// gate, the input switch, one press per frame over all buttons, the
// component's enabled state); other widgets derive from it and rely on that
// order. A press calls its target method by name after the tap's handling,
// plays the click sound and the click flash; the button greys itself through
// "_GrayscaleFactor" on property blocks, so no material is ever copied.
//
// Names called by tweens: "SetGrayscale" (float, every grey step) and
// "Colored" (at the end of an un-grey; only the page arrows have it).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/input/i_flow_item.h"
#include "game/ui/widgets/abstract_button.h"

class ButtonShine;
class Pulse;

class BasicButton : public AbstractButton, public AuthoredFlowItem {
public:
    enum class AnimationType { greenBtn = 0, yellowBtn = 1 };

public:                           // engine callbacks
    void OnConstruct() override;  // captures the label scale and the green bar
    void OnActivated() override;  // joins gamepad focus
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // touch
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 position) override;  // nothing
    void OnRelease(engine::Vector2 position) override;    // nothing

public:  // click
    [[nodiscard]] virtual bool CanClick();
    virtual void Pressed();
    // Whether a refused tap may re-arm the button (more than 1 s after the
    // last press). An owner that greyed or disabled the button holds it off.
    [[nodiscard]] virtual bool CanReArm() const noexcept;
    void HoldOff(bool value) noexcept { heldOffByOwner = value; }
    [[nodiscard]] bool isHeldOff() const noexcept { return heldOffByOwner; }

public:  // click flash
    void Animate();
    void StartFlash() { Animate(); }
    void StopFlash() {}
    void ActiveBtn();
    [[nodiscard]] AnimationType animType() const noexcept { return animationType; }
    void SetAnimTypeProperty(AnimationType value);  // the property's setter: stores and resets
    void SetAnimType(AnimationType type);           // also turns the pulse on or off
    virtual void Reset();
    engine::Routine AnimateYellow();
    // Whether the yellow flash re-arms the button at its end.
    [[nodiscard]] virtual bool ReArmsAfterFlash() const noexcept { return enableAfterTime; }

public:  // grey-out through "_GrayscaleFactor"
    void SetGrayscale(float value);
    // Tween named "SetGrayscale"; clicking is not changed.
    void SetGrayscale(bool gray);
    void SetGrayscaleInstant(float value);
    // Tween named "SetGrayscaleReversed"; arms or disarms. Only while active
    // in the hierarchy.
    void ChangeState(bool enable);
    void SetButtonActiveInstant(bool active);
    engine::MaterialPropertyBlock& GetPropertyBlock();
    void SetAlphaPropertyBlock(float value);
    void SetGrayscalePropertyBlock(float value);

public:  // gamepad focus
    void Select() override;
    void Deselect() override {}
    bool Accept() override;
    [[nodiscard]] bool IsInteractable() override;
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    [[nodiscard]] int GetFlowPriority() final;
    void Drag(engine::Vector3 /*direction*/) final {}
    [[nodiscard]] std::string ToString() const override;

public:                                      // set up with the scene object
    engine::Ref<engine::Component> control;  // none: the press calls nothing
    std::string methodToCall;
    AnimationType animationType = AnimationType::greenBtn;
    bool effect = false;
    bool enableAfterTime = true;
    engine::Ref<ButtonShine> shine;
    engine::AnimationCurve greenCurve;
    engine::Ref<engine::Renderer> greenFlash;
    engine::Ref<engine::GameObject> buttonText;
    engine::Ref<engine::SpriteRenderer> button;
    engine::Ref<Pulse> pulse;
    std::vector<engine::Ref<engine::SpriteRenderer>> grayscaleElements;
    engine::AnimationCurve curve;
    float animationTime = 0.3f;  // seconds

public:  // state
    engine::Vector3 baseScale{};
    float lastTime = 0;  // scaled game seconds of the last press
    engine::Ref<engine::Transform> greenTransform;

public:  // gamepad focus data
    bool activeWithPopup = false;
    bool flowControlable = true;
    bool increasePriorityAfterPressed = false;
    int extraPriority = 0;  // 0, or 20 while the popup a gamepad press opened is up
    engine::Vector3 selectionOffset{};
    bool ignoreClickLock = false;
    bool canSelectInactive = false;

public:  // the face's block, made on first use
    engine::MaterialPropertyBlock propertyBlock;

protected:
    void SetLabelScale(engine::Vector3 scale);

private:
    engine::Routine AnimateGreen();
    void StartGreyTween(float to, const char* tweenName, bool addsCompletion);

    bool propertyBlockMade = false;
    bool heldOffByOwner = false;
    engine::MaterialPropertyBlock scratchBlock;  // kept so greying allocates nothing after the first time
};
