/*
 * Turns taps and gamepad accepts into one press path: CanClick decides, then Pressed locks the
 * button, plays the sound, schedules the target method and starts the flash. The lock is
 * btnEnabled; the end of the flash opens it again if enableAfterTime allows, and a refused tap can
 * also reopen it later. ChangeState and SetButtonActiveInstant write both flags together. Greying
 * writes a shader property into renderer property blocks, either at once or through a tween that
 * calls SetGrayscale by name.
 */
#include "game/ui/widgets/basic_button.h"

#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/core/routine_manager.h"
#include "game/core/transform_extensions.h"
#include "game/fx/sound_manager.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/widgets/button_shine.h"
#include "game/ui/widgets/pulse.h"

namespace {

constexpr float kReArmSeconds = 1.0f;  // scaled game time after the last press
constexpr float kGreyTweenSeconds = 0.4f;
constexpr float kGreyTweenDelay = 0.1f;
constexpr float kGreenFadeSeconds = 0.2f;
constexpr int kPressedExtraPriority = 20;
constexpr const char* kGrayscaleFactor = "_GrayscaleFactor";
// Names both a tween and the method the tweens call on each step, so it has to match the entry
// added in DeclareMethods.
constexpr const char* kGreyTween = "SetGrayscale";
constexpr const char* kStateTween = "SetGrayscaleReversed";

void SetEnabledIfPresent(const engine::Ref<Pulse>& pulse, bool value) {
    if (auto* shine = pulse.Get()) shine->SetEnabled(value);
}

}  // namespace

// ---- engine callbacks ----

void BasicButton::OnConstruct() {
    if (auto* label = buttonText.Get()) baseScale = label->transform().localScale();
    if (auto* bar = greenFlash.Get()) greenTransform = &bar->transform();
}

void BasicButton::OnActivated() {
    if (flowControlable && gameObject().activeInHierarchy()) FlowManager::RegisterItem(*this);
}

void BasicButton::OnDeactivated() {
    if (flowControlable) FlowManager::DeregisterItem(*this);
}

void BasicButton::DeclareMethods(engine::MethodTable& table) const {
    AbstractButton::DeclareMethods(table);
    // SetGrayscale is overloaded; the cast picks the float form, which the grey tweens call by
    // this name.
    table.Add(kGreyTween, static_cast<void (BasicButton::*)(float)>(&BasicButton::SetGrayscale));
}

// ---- touch and click ----

void BasicButton::OnClick(engine::Vector2 /*position*/) {
    if (CanClick()) {
        Pressed();
        return;
    }
    // A refused tap never presses, it can only re-arm the button for a later one. After a press at
    // 10.0 s, a tap refused at 10.6 s changes nothing, while one refused at 11.2 s re-arms if
    // CanReArm agrees.
    const double sincePress = engine::Time::time() - static_cast<double>(lastTime);
    if (sincePress > kReArmSeconds && CanReArm()) btnEnabled = true;
}

void BasicButton::OnTouchDrag(engine::Vector2 /*position*/) {}
void BasicButton::OnRelease(engine::Vector2 /*position*/) {}

bool BasicButton::CanClick() {
    if (ignoreClickLock) return true;
    if (Global::animationCounter() >= 1) return false;
    if (PopupHelper::popupAnimationCounter() >= 1) return false;
    if (!btnEnabled) return false;
    if (!Global::inputEnabled) return false;
    if (Global::lastButtonFrame == engine::Time::frameCount()) return false;
    return enabled();
}

bool BasicButton::CanReArm() const noexcept {
    return enableAfterTime && !heldOffByOwner;
}

void BasicButton::Pressed() {
    lastTime = static_cast<float>(engine::Time::time());
    Global::lastButtonFrame = engine::Time::frameCount();
    // Has to precede Animate, which re-arms the button straight away when there is no flash; set
    // afterwards, it would leave the button locked.
    btnEnabled = false;
    SoundManager::PlayButtonClick();
    // Deferred: the target runs after the tap's handling, never inside it.
    if (auto* target = control.Get()) target->Invoke(methodToCall, 0);
    Animate();
}

// ---- click flash ----

void BasicButton::Animate() {
    if (!effect || button.Get() == nullptr) {
        // No routine will run to re-arm the button, so it is done here.
        btnEnabled = true;
        return;
    }
    if (animationType == AnimationType::greenBtn) {
        StartRoutine(AnimateGreen());
    } else {
        SetAlphaPropertyBlock(0);
        StartRoutine(AnimateYellow());
    }
}

void BasicButton::ActiveBtn() {
    if (enableAfterTime) btnEnabled = true;
    if (auto* bar = greenFlash.Get()) bar->gameObject().SetActive(false);
}

engine::Routine BasicButton::AnimateGreen() {
    engine::Vector3 barScale{};
    if (auto* bar = greenFlash.Get()) {
        bar->gameObject().SetActive(true);
        barScale = bar->transform().localScale();
        if (auto material = bar->material()) material->SetColor(engine::Color::white());
    }
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / animationTime) {
        // Where the curve gives 0.2 the label is drawn at 0.8 of baseScale; where greenCurve gives
        // 1 the bar's y-scale is 0.1, while x and z keep the values read before the loop.
        SetLabelScale(baseScale * (1 - curve.Evaluate(t)));
        if (auto* bar = greenFlash.Get()) {
            bar->transform().SetLocalScale({barScale.x, greenCurve.Evaluate(t) / 10, barScale.z});
        }
        co_await engine::NextFrame{};
    }
    // The loop ends once t reaches 1 without evaluating the curve there, so the label is put back
    // explicitly.
    SetLabelScale(baseScale);
    // A bar without a material has nothing to fade, and the fade would end
    // without re-arming the button.
    auto* bar = greenFlash.Get();
    if (bar == nullptr || bar->sharedMaterial() == nullptr) {
        ActiveBtn();
        co_return;
    }
    // RoutineManager is given the callback, so the button is looked up again when the fade ends.
    // With the default animationTime the button stays locked for about 0.3 + 0.2 = 0.5 s.
    engine::Ref<BasicButton> self(this);
    RoutineManager::ColorTo(*bar, engine::Color::black(), kGreenFadeSeconds, [self] {
        if (auto* button = self.Get()) button->ActiveBtn();
    });
}

engine::Routine BasicButton::AnimateYellow() {
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / animationTime) {
        SetAlphaPropertyBlock(curve.Evaluate(t));
        SetLabelScale(baseScale * (1 - curve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    SetAlphaPropertyBlock(0);
    SetLabelScale(baseScale);
    if (ReArmsAfterFlash()) btnEnabled = true;
}

void BasicButton::SetLabelScale(engine::Vector3 scale) {
    if (auto* label = buttonText.Get()) label->transform().SetLocalScale(scale);
}

void BasicButton::Reset() {
    // A zero baseScale means that no label scale has been captured by OnConstruct; writing it
    // would shrink the label to nothing.
    if (baseScale.z > 0) SetLabelScale(baseScale);
    if (!effect) return;
    if (animationType == AnimationType::yellowBtn) {
        SetAlphaPropertyBlock(0);
        SetEnabledIfPresent(pulse, false);
    } else {
        if (auto* bar = greenFlash.Get()) {
            if (auto material = bar->material()) material->SetColor(engine::Color::black());
        }
        SetEnabledIfPresent(pulse, true);
    }
}

void BasicButton::SetAnimTypeProperty(AnimationType value) {
    animationType = value;
    Reset();
}

void BasicButton::SetAnimType(AnimationType type) {
    animationType = type;
    Reset();
    if (auto* shine = pulse.Get()) {
        if (type == AnimationType::yellowBtn) {
            shine->TurnOff();
        } else {
            shine->TurnOn();
        }
    }
}

// ---- grey-out ----

engine::MaterialPropertyBlock& BasicButton::GetPropertyBlock() {
    if (!propertyBlockMade) {
        // Starts from the face's current block so that its other properties survive. It is read
        // once: afterwards this copy is what gets written back, and a face that is absent on the
        // first call is not tried again.
        if (auto* face = button.Get()) face->GetPropertyBlock(propertyBlock);
        propertyBlockMade = true;
    }
    return propertyBlock;
}

void BasicButton::SetAlphaPropertyBlock(float value) {
    if (auto* overlay = shine.Get())
        overlay->SetColorPropertyBlock("_Color", engine::Color{value, value, value, 1});
}

void BasicButton::SetGrayscalePropertyBlock(float value) {
    GetPropertyBlock().SetFloat(kGrayscaleFactor, value);
    if (auto* face = button.Get()) face->SetPropertyBlock(propertyBlock);
}

void BasicButton::SetGrayscale(float value) {
    for (const auto& element : grayscaleElements) {
        auto* renderer = element.Get();
        if (renderer == nullptr) continue;
        // Each element's own block is read first, so that only the grey factor changes.
        renderer->GetPropertyBlock(scratchBlock);
        scratchBlock.SetFloat(kGrayscaleFactor, value);
        renderer->SetPropertyBlock(scratchBlock);
    }
    SetGrayscalePropertyBlock(value);
}

void BasicButton::SetGrayscaleInstant(float value) {
    // A running tween of this name would overwrite the value on its next step.
    engine::Tween::StopByName(gameObject(), kGreyTween);
    SetGrayscale(value);
}

void BasicButton::SetGrayscale(bool gray) {
    engine::Tween::StopByName(gameObject(), kGreyTween);
    StartGreyTween(gray ? 1.0f : 0.0f, kGreyTween, !gray);
}

void BasicButton::ChangeState(bool enable) {
    if (!gameObject().activeInHierarchy()) return;
    engine::Tween::StopByName(gameObject(), kStateTween);
    // ActiveBtn, CanReArm and the default ReArmsAfterFlash all read this flag, so neither a flash
    // still running nor a later refused tap arms a disabled button.
    enableAfterTime = enable;
    btnEnabled = enable;
    SetEnabledIfPresent(pulse, enable);
    StartGreyTween(enable ? 0.0f : 1.0f, kStateTween, enable);
}

void BasicButton::SetButtonActiveInstant(bool active) {
    if (!gameObject().activeInHierarchy()) return;
    enableAfterTime = active;
    btnEnabled = active;
    SetEnabledIfPresent(pulse, active);
    SetGrayscalePropertyBlock(active ? 0.0f : 1.0f);
}

// Un-greying ends with "Colored" by name; greying names its own object as
// the update's target (which is also the default).
void BasicButton::StartGreyTween(float to, const char* tweenName, bool addsCompletion) {
    // Starts from the factor last written to the face, so a tween cut short at 0.6 goes on from
    // 0.6 to its new end instead of jumping.
    const float from = GetPropertyBlock().GetFloat(kGrayscaleFactor);
    engine::TweenOptions options{{"from", from},
                                 {"to", to},
                                 {"time", kGreyTweenSeconds},
                                 {"delay", kGreyTweenDelay},
                                 {"name", tweenName},
                                 {"onupdate", kGreyTween}};
    if (addsCompletion) {
        options.Set("oncomplete", "Colored");
    } else {
        options.Set("onupdatetarget", engine::Ref<engine::GameObject>(&gameObject()));
    }
    engine::Tween::ValueTo(gameObject(), options);
}

// ---- gamepad focus ----

void BasicButton::Select() {
    // Focus plays the flash without a press: no target is called and lastTime stays as it was.
    Animate();
}

bool BasicButton::Accept() {
    if (!CanClick()) return false;
    Pressed();
    if (increasePriorityAfterPressed) extraPriority = kPressedExtraPriority;
    return canDeselect;
}

bool BasicButton::IsInteractable() {
    const bool popupAllows = !PopupHelper::AnyPopupIsActive() || activeWithPopup;
    // canSelectInactive lets focus reach an unarmed button, though Accept still goes through
    // CanClick.
    return (btnEnabled || canSelectInactive) && popupAllows && flowControlable;
}

engine::Vector2 BasicButton::GetFlowPos() {
    const engine::Vector3 point = transform().position() + selectionOffset;
    return {point.x, point.y};
}

// The raise is counted once more by the first query after the popup closed.
int BasicButton::GetFlowPriority() {
    // Read before it is cleared: with priority 5 and a raise of 20, queries give 25 while a popup
    // is up, 25 once more after it closes, then 5.
    const int counted = extraPriority;
    if (counted > 0 && !PopupHelper::AnyPopupIsActive()) extraPriority = 0;
    return priority + counted;
}

std::string BasicButton::ToString() const {
    return "[BASIC BUTTON] " + TransformExtensions::GetFullPath(transform());
}
