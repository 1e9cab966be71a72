/*
 * Shows the QTE's aim ring, progress rim, buttons and second-part circles by writing shader
 * properties to shared materials and scales to scene nodes. Showing and hiding run as routines
 * over several frames, while the plain setters take effect at once. The animation curves live in
 * the config members and keep their progress, so ResetGUI has to rewind them before a sequence is
 * shown again. Empty scene references are skipped, and a routine still waits out its time without
 * them.
 */
#include "game/sequences/qte_gui.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/core/time_manager.h"
#include "game/player/hud/hp_bar.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/alpha_pulse_multiple.h"

namespace {

using Timelines = TimeManager::Timelines;

// The show and hide routines take their step from here and so keep the pace of the Global
// timeline. UpdateAimPosition differs: it uses the engine's own frame time.
float GlobalDelta() {
    return TimeManager::Instance()->GetDeltaTime(Timelines::Global);
}

engine::Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

}  // namespace

void QTEGui::OnConstruct() {
    angleProperty = engine::Shader::PropertyToID("_Angle");
    radiusProperty = engine::Shader::PropertyToID("_Radius");
    colorProperty = engine::Shader::PropertyToID("_Color");
    widthProperty = engine::Shader::PropertyToID("_Thickness");
    // Has to follow the id look-ups, because the reset writes angle, radius, width and colour
    // through those ids.
    ResetGUI();
}

void QTEGui::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("HideGUI", &QTEGui::HideGUI);
    table.Add("ResetGUI", &QTEGui::ResetGUI);
    table.Add("ShowTapButtonGUI", &QTEGui::ShowTapButtonGUI);
    table.Add("HideTapButtonGUI", &QTEGui::HideTapButtonGUI);
    table.Add("ShowShootButtonGUI", &QTEGui::ShowShootButtonGUI);
}

// Without a manager the answer is yes, so the GUI still shows. On a no, the tap and shoot button
// calls do nothing, and ShowAimGUI skips the fade-in but still runs its curves.
bool QTEGui::PossibleToWin() {
    const QTEManager* manager = QTEManager::instance.Get();
    return !manager || manager->QtePossibleToWin();
}

// -- material writes: every write goes to the shared material --

void QTEGui::SetFloat(const engine::Ref<engine::Renderer>& renderer, int id, float value) {
    if (const engine::Renderer* r = renderer.Get()) {
        // A renderer can be set and still have no material, so both are tested. The material is
        // shared, so the value also shows on other renderers that use it.
        if (auto material = r->sharedMaterial()) material->SetFloat(id, value);
    }
}

float QTEGui::GetFloat(const engine::Ref<engine::Renderer>& renderer, int id) const {
    const engine::Renderer* r = renderer.Get();
    const auto material = r ? r->sharedMaterial() : nullptr;
    // A missing renderer or material reads as 0, which the caller cannot tell from a stored 0.
    return material ? material->GetFloat(id) : 0.0f;
}

void QTEGui::SetColor(const engine::Ref<engine::Renderer>& renderer, engine::Color color) {
    if (const engine::Renderer* r = renderer.Get()) {
        if (auto material = r->sharedMaterial()) material->SetColor(colorProperty, color);
    }
}

engine::Color QTEGui::GetColor(const engine::Ref<engine::Renderer>& renderer) const {
    const engine::Renderer* r = renderer.Get();
    const auto material = r ? r->sharedMaterial() : nullptr;
    return material ? material->GetColor(colorProperty) : engine::Color{};
}

void QTEGui::SetActive(const engine::Ref<engine::Renderer>& renderer, bool active) {
    if (engine::Renderer* r = renderer.Get()) r->gameObject().SetActive(active);
}

// -- showing and hiding --

void QTEGui::ResetGUI() {
    SetTapButtonTouchable(false);
    // The hint state is cleared before SetProgressColor below, which also runs AdvanceTutorial;
    // with the flag false, that call cannot step the hint back. The fresh time stamp makes the
    // next hint change wait out the full hold.
    qteTutStateChangedTime = engine::Time::time();
    qteTutSuccess = false;
    // Stopped before the visuals are written; a routine still running would put its own scale or
    // angle over the reset values on its next frame.
    StopAllRoutines();
    SetFloat(rimProgressRenderer, radiusProperty, kBaseProgressBarRadius);
    SetFloat(rimProgressRenderer, widthProperty, kBaseProgressBarWidth);
    // A curve left at its end would have nothing to play at the next show.
    config.sizeAnim.Reset();
    config.successBarAnim.Reset();
    config.fadeAnim.Reset();
    tapButtonConfig.sizeAnim.Reset();
    part2CircleConfig.sizeAnim.Reset();
    part2CircleConfig.colorAnim.Reset();
    shootButtonConfig.sizeAnim.Reset();
    tapButtonFadeConfig.sizeAnim.Reset();
    SetProgressColor(false);
    // The success zone starts closed, for ShowAimGUI to open, and the time-left ring starts full.
    SetFloat(successZoneRenderer, angleProperty, 0);
    SetFloat(timeLeftRenderer, angleProperty, 1);
    SetActive(timeLeftRenderer, true);
    if (AlphaPulseMultiple* fader = aimRenderers.Get()) {
        fader->SetRendererAlpha(0);
        fader->SetRendererDisabled();
    }
    if (AlphaPulseMultiple* button = tapButton.Get()) {
        button->SetRendererAlpha(0);
        button->SetRendererDisabled();
    }
    if (engine::GameObject* holder = aimHolder.Get()) holder->SetActive(false);
    SetAimSize(1);
    if (AlphaPulseMultiple* button = tapButton.Get()) button->gameObject().SetActive(false);
    if (AlphaPulseMultiple* button = shootButton.Get()) button->gameObject().SetActive(false);
    SetActive(part2CircleRenderer, false);
    SetActive(part2CircleMergedRenderer, false);
    if (HPBar* bar = hpBarHolder.Get()) bar->HideInstant();
}

void QTEGui::ShowQteGUI(float zoneStartSize) {
    // Stored before the routine starts, because ShowAimGUI reads the field in its loop and again
    // at its end.
    successZoneStartSize = zoneStartSize;
    StartRoutine(ShowAimGUI());
}

engine::Routine QTEGui::ShowAimGUI() {
    SetActive(rimProgressRenderer, true);
    if (AlphaPulseMultiple* fader = aimRenderers.Get())
        fader->SetParams(false, false, config.fadeInTime, 0, 0, 1);
    if (engine::GameObject* holder = aimHolder.Get()) holder->SetActive(true);
    SetAimSize(1);
    float t = 0;
    // The first pass ticks by far more than any curve lasts, so the ring stands
    // at its shown size on the first frame; the loop then waits out the time.
    float tick = 99;
    if (PossibleToWin()) {
        if (AlphaPulseMultiple* fader = aimRenderers.Get()) fader->ForceFadeIn();
    }
    while (t < 1) {
        float value = 0;
        if (config.sizeAnim.Tick(tick, value)) {
            if (engine::GameObject* holder = aimHolder.Get()) {
                holder->transform().SetLocalScale(
                    Uniform(engine::Mathf::Lerp(config.fadeStartSize, config.minSize, value)));
            }
        }
        if (config.successBarAnim.Tick(tick, value)) {
            SetFloat(successZoneRenderer, angleProperty, engine::Mathf::Lerp(0, successZoneStartSize, value));
        }
        // From the second pass on, the tick is the real share of showAnimsTime: a 0.02 s frame of
        // a 0.5 s show adds 0.04. The opening 99 is never added to t, so the routine still lasts
        // the full time.
        tick = GlobalDelta() / config.showAnimsTime;
        t += tick;
        co_await engine::NextFrame{};
    }
    // Sets the exact end values, whatever the curves gave last.
    if (engine::GameObject* holder = aimHolder.Get())
        holder->transform().SetLocalScale(Uniform(config.minSize));
    SetFloat(successZoneRenderer, angleProperty, successZoneStartSize);
}

void QTEGui::HideGUI() {
    StartRoutine(HideGUIC());
}

engine::Routine QTEGui::HideGUIC() {
    engine::GameObject* holder = aimHolder.Get();
    // Shrinks from the scale the ring has now and not from a fixed size, since SetProgress may
    // have left it anywhere between minSize and maxSize.
    const engine::Vector3 startScale = holder ? holder->transform().localScale() : Uniform(1);
    float t = 0;
    float tick = 0;
    while (t < 1) {
        float value = 0;
        if (config.fadeAnim.Tick(tick, value)) {
            // Fetched again on each pass, as the holder may have been destroyed while the routine
            // was waiting.
            if (engine::GameObject* h = aimHolder.Get()) {
                h->transform().SetLocalScale(
                    engine::Vector3::Lerp(startScale, engine::Vector3::zero(), value));
            }
        }
        tick = GlobalDelta() / config.showAnimsTime;
        t += tick;
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* h = aimHolder.Get()) h->SetActive(false);
}

void QTEGui::ShowTapButtonGUI() {
    if (PossibleToWin()) StartRoutine(ShowTapButton());
}

void QTEGui::HideTapButtonGUI() {
    if (PossibleToWin()) StartRoutine(HideTapButton());
}

// Touch is separate from visibility: showing the tap button does not enable its collider, and
// ResetGUI turns it off, so a caller has to switch it on for the tap phase.
void QTEGui::SetTapButtonTouchable(bool touchable) {
    if (engine::Collider2D* box = tapButtonBox.Get()) box->SetEnabled(touchable);
}

void QTEGui::ShowShootButtonGUI() {
    if (PossibleToWin()) StartRoutine(ShowShootButton());
}

// Shared by the three button routines. The config is held by reference across frames, so it must
// outlive the routine; the callers pass members of this object for that reason. The length divides
// the frame time and has to be above 0.
engine::Routine QTEGui::ButtonRoutine(AlphaPulseMultiple* buttonPointer, TapButtonConfig& buttonConfig,
                                      float length, bool pulse, float minAlpha, bool fadeIn) {
    // Held as a Ref because a raw pointer could dangle if the button is destroyed between two
    // frames.
    const engine::Ref<AlphaPulseMultiple> button(buttonPointer);
    if (AlphaPulseMultiple* b = button.Get()) {
        b->SetParams(pulse, pulse, 0.5f, pulse ? 0.05f : 0.0f, minAlpha, 1);
        b->gameObject().SetActive(true);
        if (fadeIn) {
            b->ForceFadeIn();
        } else {
            b->ForceFadeOut();
        }
    }
    float t = 0;
    while (t < 1) {
        // Unlike in ShowAimGUI, the first tick is already a real one, so the size change is seen
        // from its start.
        const float tick = GlobalDelta() / length;
        float value = 0;
        if (buttonConfig.sizeAnim.Tick(tick, value)) {
            if (AlphaPulseMultiple* b = button.Get()) {
                b->transform().SetLocalScale(
                    Uniform(engine::Mathf::Lerp(buttonConfig.fadeStartSize, buttonConfig.minSize, value)));
            }
        }
        t += tick;
        co_await engine::NextFrame{};
    }
    if (AlphaPulseMultiple* b = button.Get()) b->transform().SetLocalScale(Uniform(buttonConfig.minSize));
}

engine::Routine QTEGui::ShowTapButton() {
    return ButtonRoutine(tapButton.Get(), tapButtonConfig, tapButtonConfig.fadeInTime, true, 0.7f, true);
}

// Hiding has its own config and therefore its own curve progress, independent of the show curve.
// The button object stays active after the fade; ResetGUI is what deactivates it.
engine::Routine QTEGui::HideTapButton() {
    return ButtonRoutine(tapButton.Get(), tapButtonFadeConfig, tapButtonFadeConfig.fadeInTime, false, 0,
                         false);
}

engine::Routine QTEGui::ShowShootButton() {
    // The shoot button's show always lasts 2.5 s, whatever its config holds.
    return ButtonRoutine(shootButton.Get(), shootButtonConfig, 2.5f, false, 0, true);
}

// -- the ring --

void QTEGui::SetProgress(float progress) {
    // Progress drives both the rim's fill and the size of the whole ring. With a minSize of 1 and
    // a maxSize of 1.5, a progress of 0.5 fills half the rim and scales the ring to 1.25.
    SetFloat(rimProgressRenderer, angleProperty, progress);
    if (engine::GameObject* holder = aimHolder.Get()) {
        holder->transform().SetLocalScale(
            Uniform(engine::Mathf::Lerp(config.minSize, config.maxSize, progress)));
    }
}

void QTEGui::SetProgressColor(bool success) {
    const engine::Color tint = success ? config.progressBarSuccessColor : config.progressBarNormalColor;
    const engine::Color current = GetColor(rimProgressRenderer);
    // The current alpha is carried over, so recolouring the rim does not undo a fade.
    SetColor(rimProgressRenderer, {tint.r, tint.g, tint.b, current.a});
    AdvanceTutorial(success);
}

// The tap-phase hint switches between "keep tapping" and "don't stop" with a
// hold, so a rim that flickers around the threshold does not flicker the hint.
void QTEGui::AdvanceTutorial(bool success) {
    const double now = engine::Time::time();
    // A change that comes too early is dropped, not queued. It happens on a later call if the
    // state still differs by then, so SetProgressColor has to be called repeatedly while the
    // player taps.
    const bool held = now - qteTutStateChangedTime > kTutorialHoldSeconds;
    const QTETutStep step = TutorialManager::qteStep;
    // The step is checked along with the flag, so a tutorial that stands at some other step is
    // left alone.
    if (step == QTETutStep::TapPhase && success && !qteTutSuccess && held) {
        qteTutSuccess = true;
        qteTutStateChangedTime = now;
        TutorialManager::ChangeQTEStep(QTETutStep::TapPhaseDontStop);
    } else if (step == QTETutStep::TapPhaseDontStop && !success && qteTutSuccess && held) {
        qteTutSuccess = false;
        qteTutStateChangedTime = now;
        TutorialManager::ChangeQTEStep(QTETutStep::TapPhase);
    }
}

void QTEGui::SetTimeLeft(float value) {
    SetFloat(timeLeftRenderer, angleProperty, value);
}

void QTEGui::UpdateAimPosition(engine::Vector3 desiredPos, float aimFollowDamp) {
    engine::GameObject* holder = aimHolder.Get();
    if (!holder) return;
    engine::Transform& node = holder->transform();
    // followVelocity carries the speed from one call to the next, which keeps the motion smooth; a
    // call is meant to cover one frame, as it advances by that frame's time. Infinity means no
    // speed limit.
    node.SetLocalPosition(engine::Vector3::SmoothDamp(node.localPosition(), desiredPos, followVelocity,
                                                      aimFollowDamp, engine::Mathf::Infinity,
                                                      engine::Time::deltaTime()));
}

void QTEGui::ForceAimPosition(engine::Vector3 desiredPos) {
    if (engine::GameObject* holder = aimHolder.Get()) holder->transform().SetLocalPosition(desiredPos);
}

void QTEGui::SetAimSize(float size) {
    if (engine::Transform* circle = aimCircleTr.Get()) circle->SetLocalScale(Uniform(size));
}

float QTEGui::GetAimSize() const {
    const engine::Transform* circle = aimCircleTr.Get();
    // One axis is enough, since SetAimSize scales all three alike. A missing circle reads as 0.
    return circle ? circle->localScale().x : 0.0f;
}

void QTEGui::SetProgressBarSize(float size) {
    SetFloat(rimProgressRenderer, radiusProperty, size);
}

float QTEGui::GetProgressBarSize() const {
    return GetFloat(rimProgressRenderer, radiusProperty);
}

void QTEGui::SetProgressBarWidth(float width) {
    SetFloat(rimProgressRenderer, widthProperty, width);
}

float QTEGui::GetProgressBarWidth() const {
    return GetFloat(rimProgressRenderer, widthProperty);
}

void QTEGui::SetSuccesssZoneAlpha(float alpha) {
    // Reads the whole colour first so that only the alpha changes.
    engine::Color c = GetColor(successZoneRenderer);
    c.a = alpha;
    SetColor(successZoneRenderer, c);
}

// -- the HP bar --

void QTEGui::EnableHPBar(float percent) {
    if (HPBar* bar = hpBarHolder.Get()) bar->EnableHPBarOnQTE(percent);
}

void QTEGui::UpdateHP(float percent) {
    if (HPBar* bar = hpBarHolder.Get()) bar->SetHPWithAnim(percent);
}

// -- the second-part circles --

void QTEGui::SetPart2SuccessZoneColor(bool success) {
    SetColor(part2CircleRenderer, success ? part2CircleConfig.passColor : part2CircleConfig.baseColor);
}

void QTEGui::SetPart2SuccessZoneSize(float size) {
    SetFloat(part2CircleRenderer, radiusProperty, size);
}

void QTEGui::SetMergedPart2Size(float size) {
    SetFloat(part2CircleMergedRenderer, radiusProperty, size);
}

void QTEGui::ShowMergedPart2Circle() {
    // The merged circle takes the place of both the part-2 circle and the progress rim.
    // Part2ResetGUI undoes exactly this swap.
    SetActive(part2CircleRenderer, false);
    SetActive(rimProgressRenderer, false);
    SetActive(part2CircleMergedRenderer, true);
}

void QTEGui::Part2ResetGUI() {
    SetActive(part2CircleRenderer, true);
    SetActive(rimProgressRenderer, true);
    SetActive(part2CircleMergedRenderer, false);
}

void QTEGui::ResetPart2SuccessZone(float size) {
    SetColor(part2CircleRenderer, part2CircleConfig.baseColor);
    SetFloat(part2CircleRenderer, radiusProperty, size);
}

void QTEGui::SetPart2SuccessZoneAlpha(engine::Color c) {
    // The base colour's alpha is the ceiling: with a base of 0.6, a requested 1.4 becomes 0.6 and
    // a negative value becomes 0.
    c.a = std::clamp(c.a, 0.0f, part2CircleConfig.baseColor.a);
    SetColor(part2CircleRenderer, c);
}

void QTEGui::ShowPart2Circle(float desiredSize) {
    StartRoutine(ShowPart2CircleC(desiredSize));
}

// An unsuffixed literal such as 0.5 is a double and selects this overload, which only logs. Pass
// 0.5f to get the circle.
void QTEGui::ShowPart2Circle(double /*desiredSize*/) {
    engine::LogWarning("[QTEGui] ShowPart2Circle with a double size is not supported; nothing shown");
}

engine::Routine QTEGui::ShowPart2CircleC(float desiredSize) {
    SetActive(part2CircleRenderer, true);
    SetActive(part2CircleMergedRenderer, false);
    Part2CircelConfig& circle = part2CircleConfig;
    engine::Color c = circle.passColor;
    // Not seen at full alpha, because the first pass of the loop sets the alpha to 0 before the
    // routine first yields.
    SetColor(part2CircleRenderer, c);
    float t = 0;
    while (t < 1) {
        const float tick = GlobalDelta() / circle.showAnimTime;
        float value = 0;
        if (circle.colorAnim.Tick(tick, value))
            c = engine::Color::Lerp(circle.baseColor, circle.passColor, value);
        if (circle.sizeAnim.Tick(tick, value)) {
            // The circle closes in from twice its target: for a desiredSize of 0.4 the radius goes
            // from 0.8 to 0.4.
            SetFloat(part2CircleRenderer, radiusProperty,
                     engine::Mathf::Lerp(2 * desiredSize, desiredSize, value));
        }
        // Fades in over the first half and never above the base alpha.
        c.a = 2 * t;
        SetPart2SuccessZoneAlpha(c);
        t += tick;
        co_await engine::NextFrame{};
    }
    // The circle settles on the base colour even if the curve ended on the pass colour; from here
    // on SetPart2SuccessZoneColor decides between the two.
    SetColor(part2CircleRenderer, circle.baseColor);
    SetFloat(part2CircleRenderer, radiusProperty, desiredSize);
}

void QTEGui::ResetResetPart2GUI() {
    // Takes back what SetProgressBarSize and SetProgressBarWidth changed on the rim.
    SetFloat(rimProgressRenderer, radiusProperty, kBaseProgressBarRadius);
    SetFloat(rimProgressRenderer, widthProperty, kBaseProgressBarWidth);
    // Rewound before the show, or a shoot button shown earlier would reappear without its size
    // animation.
    shootButtonConfig.sizeAnim.Reset();
    ShowShootButtonGUI();
}
