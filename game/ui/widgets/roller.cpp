/*
 * Moves a strip of cards by one number, the position in slots, and derives each card's x from it.
 * Taps, drags and releases turn finger travel into position changes and a leftover kick, which the
 * frame update spends as inertia; rolls run as a routine that suspends that inertia. Changing the
 * position only informs the scroll bar, so the cards stay where they are until the layout step
 * runs, and clamping is likewise left to the caller. The list of transforms must be rebuilt
 * whenever the list of cards changes.
 */
#include "game/ui/widgets/roller.h"

#include <cmath>
#include <utility>

#include "engine/app/screen.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/core/ortho_cam.h"
#include "game/ui/widgets/slider.h"

namespace {
// Must equal the constant of the same name in slider.cpp: LowerEnd and the slider's range are the
// same sum, and the knob would miss its end if they differed.
constexpr int kSlotsInView = 3;
constexpr float kSlotsPerScreen = 5;
constexpr float kCoastThreshold = 0.025f;
constexpr float kInertiaLoss = 40;  // kick loses 1/40 per frame
constexpr float kStandStill = 0.01f;
constexpr float kRollTolerance = 0.1f;
constexpr float kNearest = 0.05f;
constexpr float kNearestStep = 0.01f;
constexpr float kHiddenX = 850;
constexpr float kHideSeconds = 0.7f;
}  // namespace

// ---- engine callbacks ----

void Roller::OnActivated() {
    if (initialized) {
        SetActualPosition(0);
        kick = 0;
        Show();
    } else if (!itemElements.empty()) {
        Init();
    }
    if (specialOfferItem.Get() != nullptr) {
        SetSpecialItemToPos();
        LayOut();
    }
    if (auto* bar = slider.Get()) bar->SetPosition(0);
}

void Roller::FrameUpdate() {
    // A kick of 0.1 carries the strip about 3 slots in 55 frames before it falls below 0.025 and
    // is ignored.
    if (!rollerEnabled || std::abs(kick) <= kCoastThreshold) return;
    _actualPosition += kick;
    if (IsBeyondEnd(_actualPosition)) {
        ClampBothEnds();
        // Without this the leftover kick would push against the end again in the next frames.
        kick = 0;
    }
    SetActualPosition(_actualPosition);
    LayOut();
    kick -= kick / kInertiaLoss;
}

// ---- touch ----

void Roller::OnClick(engine::Vector2 position) {
    if (!Global::inputEnabled) return;
    onTouch = true;
    kick = 0;
    // Stored negated, so that adding the next reading gives the distance moved: a touch at 0.4
    // stores -2, and a drag to 0.5 gives d = -2 + 2.5 = 0.5 slots.
    startPosition = -kSlotsPerScreen * ViewportX(position);
}

void Roller::OnTouchDrag(engine::Vector2 position) {
    // A drag counts only after an accepted OnClick; TurnOffColiders clears onTouch and so ends one
    // in progress.
    if (!Global::inputEnabled || !onTouch) return;
    const float v = ViewportX(position);
    const float d = startPosition + kSlotsPerScreen * v;
    _actualPosition += d;
    ClampFromTop();
    SetActualPosition(_actualPosition);
    kick = d / 3;
    startPosition = -kSlotsPerScreen * v;
    LayOut();
}

void Roller::OnRelease(engine::Vector2 position) {
    if (!Global::inputEnabled || !onTouch) return;
    const float d = startPosition + kSlotsPerScreen * ViewportX(position);
    // Half of the last drag's kick plus a third of any movement since: after a drag step of 0.6, a
    // release on the same spot leaves 0.2 * 0.5 = 0.1.
    kick = kick * 0.5f + d / 3;
    if (std::abs(kick) < kStandStill) kick = 0;
    onTouch = false;
}

// ---- position ----

void Roller::SetActualPosition(float value) {
    // Neither clamps nor moves cards; callers clamp before and call LayOut after. The bar ignores
    // the value while its knob is held.
    _actualPosition = value;
    if (auto* bar = slider.Get()) bar->SetPosition(value);
}

// ---- commands ----

void Roller::Init() {
    // Read before z is overwritten below, as MoveBack measures from this depth.
    startZPos = transform().localPosition().z;
    ItemsChanged();
    // One slot to the left, so that at position 0 without xDelta the second card stands at the
    // parent's origin: -0.85 + 0.85 * 1 = 0.
    transform().SetLocalPosition({-itemSize, 0, z});
    if (init) {
        if (auto* parent = transform().parent()) parent->gameObject().SetActive(false);
    }
    initialized = true;
}

// Has to follow every change of itemElements: LayOut moves only the transforms collected here,
// while LowerEnd counts itemElements directly.
void Roller::ItemsChanged() {
    itemElementsTransforms.clear();
    for (const auto& card : itemElements) {
        if (auto* item = card.Get()) itemElementsTransforms.emplace_back(&item->transform());
    }
    // The cast comes before the minus because size() is unsigned and negating it would wrap
    // around.
    if (auto* bar = slider.Get()) bar->lastElement = -static_cast<int>(itemElements.size());
}

void Roller::Show() {
    SetSpecialItemToPos();
    LayOut();
}

void Roller::Roll() {
    ClampBothEnds();
    // The clamp writes the field directly, so the bar learns the clamped value only through this
    // call.
    SetActualPosition(_actualPosition);
    SetSpecialItemToPos();
    LayOut();
}

void Roller::SetToPosition(int p) {
    // The middle slot is slot 1, hence p + 1: p = -4 gives position -3, where card 4 stands in
    // slot -3 + 4 = 1. With p = 0 the target 1 is past the end and Roll clamps it to 0.
    SetActualPosition(static_cast<float>(p + 1));
    Roll();
}

void Roller::RollToPosition(int p, bool canManipulateColliders, std::function<void()> OnRollEnded) {
    if (rollToPosC && !rollToPosC.IsDone()) {
        // The stopped routine no longer reaches its own decrease, so its count is given back here;
        // its callback is dropped.
        Global::DecreaseAnimationCounter();
        StopRoutine(rollToPosC);
    }
    rollToPosC =
        StartRoutine(RollRoutine(static_cast<float>(p + 1), canManipulateColliders, std::move(OnRollEnded)));
}

// The factor of the blend is the elapsed time, so the first frame does not
// move and the roll is over within a second; p is not snapped to the target.
engine::Routine Roller::RollRoutine(float target, bool canManipulateColliders,
                                    std::function<void()> onRollEnded) {
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    if (canManipulateColliders) TurnOffColiders();
    rollerEnabled = false;
    for (float elapsed = 0; std::abs(_actualPosition - target) >= kRollTolerance;) {
        // With frames of 0.1 s and 4 slots to go, the distance left runs 4, 3.6, 2.88, 2.02, 1.21,
        // 0.6, 0.24, 0.07, and the last is within tolerance.
        float p = _actualPosition + (target - _actualPosition) * std::min(elapsed, 1.0f);
        elapsed += engine::Time::deltaTime();
        // A target past an end can't be reached once clamped, so the roll finishes at that end.
        if (IsBeyondEnd(p)) {
            _actualPosition = p;
            ClampFromTop();
            SetActualPosition(_actualPosition);
            LayOut();
            break;
        }
        SetActualPosition(p);
        LayOut();
        co_await engine::NextFrame{};
    }
    Global::DecreaseAnimationCounter();
    if (canManipulateColliders) TurnOnColiders();
    rollerEnabled = true;
    // Emptied before the callback, so that a new roll started from there does not take this one
    // for running and lower the counter a second time.
    rollToPosC = engine::Routine();
    if (onRollEnded) onRollEnded();
}

void Roller::MoveBack(float distance) {
    engine::Vector3 position = transform().localPosition();
    // An absolute depth: repeated calls do not add up.
    position.z = startZPos + distance;
    transform().SetLocalPosition(position);
}

void Roller::TurnOffColiders() {
    // Dropping the kick keeps old inertia from resuming once a roll sets rollerEnabled again.
    kick = 0;
    onTouch = false;
    if (auto* area = collider.Get()) area->SetEnabled(false);
    InvokeOnCards("TurnOffColiders");
}

void Roller::TurnOnColiders() {
    if (auto* area = collider.Get()) area->SetEnabled(true);
    InvokeOnCards("TurnOnColiders");
}

// The cards fly off to the right, in world space.
void Roller::Hide() {
    if (auto* area = collider.Get()) area->SetEnabled(false);
    for (const auto& card : itemElements) {
        auto* item = card.Get();
        if (item == nullptr) continue;
        engine::GameObject& object = item->gameObject();
        // An earlier tween still running would pull the card against the new one.
        engine::Tween::Stop(object);
        const engine::Vector3 local = item->transform().localPosition();
        engine::Tween::MoveTo(object, {{"position", engine::Vector3{kHiddenX, local.y, local.z}},
                                       {"time", kHideSeconds},
                                       {"easetype", "easeOutQuint"}});
    }
}

void Roller::SetSpecialItemToPos() {
    auto* offer = specialOfferItem.Get();
    if (offer == nullptr) return;
    const float ownZ = offer->transform().localPosition().z;
    // Leaves out xDelta, which shifts only the cards: with itemSize and xDelta both 0.85, at
    // position 0 the offer stands at x 0 and the first card at 0.85.
    offer->transform().SetLocalPosition({itemSize * _actualPosition, 0, ownZ});
}

int Roller::GetMaxPos() const noexcept {
    // xDelta is a distance, turned into whole extra slots by truncation: 0.85 gives 1 and 1.7
    // gives 2.
    return xDelta == 0 ? 0 : static_cast<int>(xDelta + 1);
}

// One step towards the nearest slot, not a loop.
engine::Routine Roller::SetAtNearest() {
    // From -2.3 the nearest slot is -2 and one run moves to -2.29, so the caller has to run it
    // again until it is within 0.05 and snaps.
    const float nearest = std::round(_actualPosition);
    if (_actualPosition > nearest + kNearest) {
        SetActualPosition(_actualPosition - kNearestStep);
        co_await engine::NextFrame{};
    } else if (_actualPosition < nearest - kNearest) {
        SetActualPosition(_actualPosition + kNearestStep);
        co_await engine::NextFrame{};
    } else {
        SetActualPosition(nearest);
        kick = 0;
    }
    ClampFromTop();
    SetActualPosition(_actualPosition);
    LayOut();
}

// ---- helpers ----

void Roller::LayOut() {
    SetSpecialItemToPos();
    for (size_t i = 0; i < itemElementsTransforms.size(); ++i) {
        auto* card = itemElementsTransforms[i].Get();
        // A vanished card still uses up its index, so the others keep their slots.
        if (card == nullptr) continue;
        engine::Vector3 position = card->localPosition();
        position.x = xDelta + itemSize * (_actualPosition + static_cast<float>(i));
        card->SetLocalPosition(position);
    }
}

float Roller::LowerEnd() const noexcept {
    // Eight cards and one extra slot give 3 - 8 - 1 = -6.
    return static_cast<float>(kSlotsInView - static_cast<int>(itemElements.size()) - GetMaxPos());
}

bool Roller::IsBeyondEnd(float p) const noexcept {
    return p > 0 || p < LowerEnd();
}

// Differs from ClampFromTop only when the lower end is above 0. Two cards without extra slots put
// it at 1: a position of 2 becomes 0 and then 1 here, but stays at 0 there.
void Roller::ClampBothEnds() {
    if (_actualPosition > 0) _actualPosition = 0;
    if (_actualPosition < LowerEnd()) _actualPosition = LowerEnd();
}

void Roller::ClampFromTop() {
    if (_actualPosition > 0) {
        _actualPosition = 0;
    } else if (_actualPosition < LowerEnd()) {
        _actualPosition = LowerEnd();
    }
}

// Viewport x through the menu camera; without one, across the screen's width.
float Roller::ViewportX(engine::Vector2 position) {
    if (const engine::Camera* camera = OrthoCam::cam())
        return camera->ScreenToViewportPoint({position.x, position.y, 0}).x;
    const int width = engine::Screen::width();
    // Same scale as the camera's viewport, 0 at the left edge and 1 at the right; a zero width
    // must not be divided by.
    return width > 0 ? position.x / static_cast<float>(width) : 0;
}

void Roller::InvokeOnCards(const char* methodName) const {
    for (const auto& card : itemElements) {
        if (auto* item = card.Get()) item->Invoke(methodName, 0);
    }
}

// ---- QucikRoller ----

void QucikRoller::FrameUpdate() {
    constexpr float kThreshold = 0.0025f;
    // The position is written straight to the local x, so this end is a distance, not a slot
    // count.
    constexpr float kLeftEnd = -4;
    constexpr float kLoss = 100;
    if (std::abs(kick) <= kThreshold) return;
    actualPosition += kick;
    if (actualPosition > 0) {
        actualPosition = 0;
        kick = 0;
    } else if (actualPosition < kLeftEnd) {
        actualPosition = kLeftEnd;
        kick = 0;
    }
    if (auto* moved = tr.Get()) {
        engine::Vector3 position = moved->localPosition();
        position.x = actualPosition;
        moved->SetLocalPosition(position);
    }
    kick -= kick / kLoss;
}
