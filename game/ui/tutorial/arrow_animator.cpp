/*
 * Runs the arrow through coroutines: Show stores the set-up and starts ShowRoutine, which waits,
 * turns and places the arrow, then starts the Oscilate or Drag loop by name. Two transforms share
 * the movement: Place moves the component's own, while the loops change only the local y of
 * arrowTr. animationType names the loop both to start and to stop, so a running loop must be
 * stopped before the type changes. Hide and OnDeactivated stop the slide-in as well as the loop.
 */
#include "game/ui/tutorial/arrow_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace {

constexpr float kDragMoveSeconds = 4.0f;
constexpr float kDragFadeSeconds = 0.5f;
constexpr float kDragBreakSeconds = 2.0f;
// (4 − 0.5) / 4 = 0.875, the share of the travel after which just enough time is left for the
// fade-out.
constexpr float kDragFadeOutPoint = (kDragMoveSeconds - kDragFadeSeconds) / kDragMoveSeconds;
constexpr float kHideSeconds = 0.3f;

// Null means there is no loop to start or stop.
[[nodiscard]] const char* MotionName(ArrowAnimator::ArrowAnimType type) noexcept {
    switch (type) {
        case ArrowAnimator::ArrowAnimType::Oscilate:
            return "Oscilate";
        case ArrowAnimator::ArrowAnimType::Drag:
            return "Drag";
        default:
            return nullptr;
    }
}

}  // namespace

ArrowAnimator::ArrowSetup::ArrowSetup(Direction direction, float animTime, float maxOscilate,
                                      bool arrowInAnimated, float delay)
    : valid(true),
      direction(direction),
      slideAnimTime(animTime),
      maxOscilate(maxOscilate),
      delay(delay),
      arrowInAnimated(arrowInAnimated),
      animType(ArrowAnimType::Oscilate) {}

ArrowAnimator::ArrowSetup::ArrowSetup(bool /*valid*/) {}

// The loops are started and stopped by string, so the names here must match those MotionName
// returns.
void ArrowAnimator::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("Oscilate", &ArrowAnimator::Oscilate);
    table.Add("Drag", &ArrowAnimator::Drag);
    table.Add("HideC", &ArrowAnimator::HideC);
}

void ArrowAnimator::OnDeactivated() {
    if (showRoutine) StopRoutine(showRoutine);
    // With the handle cleared, IsShowing is false and the next Show begins a new slide-in.
    showRoutine = {};
    StopArrowAnim();
}

void ArrowAnimator::Show(const ArrowSetup& value) {
    // Has to come before animationType is overwritten, since it stops the loop that the old type
    // names.
    StopArrowAnim();
    // Replaced even during a slide-in, and Place reads the target from here, so a running slide-in
    // turns to the new target at its next step.
    setup = value;
    animationType = value.animType;
    gameObject().SetActive(true);
    // A slide-in already running keeps its parameters and ends in the new motion.
    if (IsShowing()) return;
    // The object must be active for its routine to run, so the arrow is kept transparent through
    // the delay instead. ShowRoutine makes it visible.
    SetArrowAlpha(0);
    if (auto* arrow = arrowTr.Get()) {
        const engine::Vector3 local = arrow->localPosition();
        arrow->SetLocalPosition({0, 0, local.z});
    }
    if (!isActiveAndEnabled()) return;
    showRoutine = StartRoutine(ShowRoutine(value.direction, value.slideAnimTime, value.maxOscilate,
                                           value.delay, value.holderEndPos, value.arrowInAnimated));
}

void ArrowAnimator::Hide() {
    if (showRoutine) StopRoutine(showRoutine);
    showRoutine = {};
    StopArrowAnim();
    gameObject().SetActive(false);
}

// Leaves the slide-in alone, which lets Show call this without cutting one short.
void ArrowAnimator::StopArrowAnim() {
    if (const char* name = MotionName(animationType)) StopRoutine(name);
}

engine::Routine ArrowAnimator::HideC() {
    // Holds back a ShowRoutine whose delay has passed, so that the reset to the origin below
    // cannot undo its placement.
    isAnimating = true;
    co_await engine::WaitSeconds(kHideSeconds);
    transform().SetLocalPosition(engine::Vector3::zero());
    if (auto* arrow = arrowTr.Get()) arrow->SetLocalPosition({0, 0, arrow->localPosition().z});
    isAnimating = false;
}

engine::Vector3 ArrowAnimator::DirectionVector(Direction direction) noexcept {
    switch (direction) {
        case Direction::Left:
            return engine::Vector3::left();
        case Direction::Top:
            return engine::Vector3::up();
        case Direction::Right:
            return engine::Vector3::right();
        case Direction::Bottom:
            return engine::Vector3::down();
    }
    return engine::Vector3::zero();
}

engine::Routine ArrowAnimator::ShowRoutine(Direction direction, float slideTime, float oscilate, float delay,
                                           engine::Vector3 holderEndPos, bool inAnimated) {
    co_await engine::WaitSeconds(delay);
    while (isAnimating) co_await engine::NextFrame{};

    maxOscilate = oscilate;
    // The up axis points against the direction: Left, (−1, 0, 0), gives up (1, 0, 0). The arrow's
    // own minus y therefore points along the direction, which is why the loops subtract from y. An
    // unknown direction gives zero and leaves the rotation as it was.
    const engine::Vector3 up = -DirectionVector(direction);
    if (!(up == engine::Vector3::zero())) {
        transform().SetLocalRotation(engine::Quaternion::LookRotation(transform().forward(), up));
    }
    SetArrowAlpha(1);
    if (!inAnimated) {
        // Placed once, at the start of the curve, so later moves of the target are not followed.
        Place(direction, holderEndPos, 0);
    } else {
        // The target is read every frame, so the arrow follows a moving target.
        for (float t = 0; t < 1 && ObjectActive(); t += engine::Time::deltaTime() / slideTime) {
            Place(direction, holderEndPos, t);
            co_await engine::NextFrame{};
        }
    }
    // Cleared before the loop starts, so a Show during the loop begins a new slide-in instead of
    // returning early. The motion is read from the member, so a Show made during the slide-in can
    // still change it.
    showRoutine = {};
    if (const char* name = MotionName(animationType)) StartRoutine(name);
}

// Offsets the target along the direction by the curve: Right, maxOscilate 2 and a curve value of
// 0.5 put the arrow 1 unit to the right of the target plus holderEndPos. Without a target the
// arrow stays where it is.
void ArrowAnimator::Place(Direction direction, engine::Vector3 holderEndPos, float t) {
    const engine::Transform* target = setup.targetTR.Get();
    if (!target) return;
    const engine::Vector3 position = target->position() + holderEndPos +
                                     DirectionVector(direction) * (maxOscilate * showCurve.Evaluate(t));
    transform().SetPosition(position);
    const engine::Vector3 local = transform().localPosition();
    // Drops the depth taken over from the target, keeping the arrow in its parent's plane.
    transform().SetLocalPosition({local.x, local.y, 0});
}

engine::Routine ArrowAnimator::Oscilate() {
    const float period = setup.animTime;
    // Taken once, so each frame's offset starts from the same rest height and does not add up.
    const float base = arrowTr ? arrowTr->localPosition().y : 0.0f;
    for (float t = 0; ObjectActive();) {
        // Grows past 1 without wrapping, so what happens after the first period depends on how
        // oscilateCurve continues. With a period of 2 s, t is 0.25 after half a second.
        t += engine::Time::deltaTime() / period;
        SetArrowLocalY(base - maxOscilate * oscilateCurve.Evaluate(t));
        co_await engine::NextFrame{};
    }
}

// Repeats a cycle of about 6 s: 4 s of travel, with a fade of 0.5 s at either end, and a 2 s
// break. moveTimer is the share of the travel done, and during Break the share of the pause.
engine::Routine ArrowAnimator::Drag() {
    const float base = arrowTr ? arrowTr->localPosition().y : 0.0f;
    DragAnimPhase phase = DragAnimPhase::FadeIn;
    float fadeTimer = 0;
    float moveTimer = 0;
    while (ObjectActive()) {
        const float dt = engine::Time::deltaTime();
        switch (phase) {
            case DragAnimPhase::FadeIn:
                SetArrowAlpha(fadeTimer);
                fadeTimer += dt / kDragFadeSeconds;
                // The arrow already travels while fading in, so Move starts at about 0.5 / 4 =
                // 0.125.
                moveTimer += dt / kDragMoveSeconds;
                SetArrowLocalY(base - maxOscilate * moveTimer);
                if (fadeTimer >= 1) {
                    // Removes the overshoot so that the fade-out counts down from exactly 1.
                    fadeTimer = 1;
                    phase = DragAnimPhase::Move;
                }
                break;
            case DragAnimPhase::Move:
                moveTimer += dt / kDragMoveSeconds;
                SetArrowLocalY(base - maxOscilate * moveTimer);
                if (moveTimer > kDragFadeOutPoint) phase = DragAnimPhase::FadeOut;
                break;
            case DragAnimPhase::FadeOut:
                SetArrowAlpha(fadeTimer);
                fadeTimer -= dt / kDragFadeSeconds;
                moveTimer += dt / kDragMoveSeconds;
                SetArrowLocalY(base - maxOscilate * moveTimer);
                if (fadeTimer <= 0) {
                    fadeTimer = 0;
                    // Break counts with the same timer, so it has to start from 0.
                    moveTimer = 0;
                    phase = DragAnimPhase::Break;
                }
                break;
            case DragAnimPhase::Break:
                moveTimer += dt / kDragBreakSeconds;
                if (moveTimer > 1) {
                    moveTimer = 0;
                    phase = DragAnimPhase::FadeIn;
                }
                break;
        }
        co_await engine::NextFrame{};
    }
}

void ArrowAnimator::SetArrowAlpha(float alpha) {
    // Writes white along with the alpha, replacing any tint on the sprite.
    if (auto* sprite = arrowSR.Get()) sprite->color = engine::Color{1, 1, 1, alpha};
}

void ArrowAnimator::SetArrowLocalY(float y) {
    if (auto* arrow = arrowTr.Get()) {
        const engine::Vector3 local = arrow->localPosition();
        arrow->SetLocalPosition({local.x, y, local.z});
    }
}

bool ArrowAnimator::ObjectActive() const {
    // Includes the parents, so the loops also end when an object above this one is switched off.
    return gameObject().activeInHierarchy();
}
