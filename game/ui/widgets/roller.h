#pragma once
// The horizontal strip of cards of the shop and bounties pages: three cards
// in view, dragged by a finger, coasting with inertia after the release,
// stopping at both ends, rolled smoothly to a card, with an optional
// special-offer card in front.
//
// Positions are in item slots: p is 0 with the first card in the left slot
// and grows negative as the strip scrolls on; with n cards and e extra slots
// it stays within [3 − n − e, 0]. The inertia loses 2.5 % per frame whatever
// the frame time, so it is frame-rate dependent by design.
//
// Called by name on every card: "TurnOffColiders", "TurnOnColiders".

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/ui/widgets/abstract_button.h"

class Slider;

class Roller : public AbstractButton {
public:  // engine callbacks
    void OnActivated() override;
    void FrameUpdate() override;  // the inertia

public:  // touch
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 position) override;
    void OnRelease(engine::Vector2 position) override;

public:  // the position; setting it moves the scroll bar's knob
    [[nodiscard]] float actualPosition() const noexcept { return _actualPosition; }
    void SetActualPosition(float value);

public:  // commands
    void Init();
    // Cards were added after Init: their transforms and the bar's end follow.
    void ItemsChanged();
    void Show();  // lays out without clamping
    void Roll();  // clamps and lays out
    void SetToPosition(int p);
    // Rolls until card −p stands in the middle slot; the menu animation
    // counter holds one more count meanwhile, so buttons refuse taps.
    void RollToPosition(int p, bool canManipulateColliders, std::function<void()> OnRollEnded);
    void MoveBack(float distance);
    void TurnOffColiders();
    void TurnOnColiders();
    void Hide();
    void SetSpecialItemToPos();
    [[nodiscard]] int GetMaxPos() const noexcept;
    engine::Routine SetAtNearest();

public:  // references, authored
    std::vector<engine::Ref<engine::Component>> itemElements;
    std::vector<engine::Ref<engine::Transform>> itemElementsTransforms;
    float itemSize = 0.85f;
    bool init = true;  // Init deactivates the parent object
    engine::Ref<Slider> slider;
    float xDelta = 0;
    float roolSpeedDif = 0;
    engine::Ref<engine::GameObject> specialOfferItem;
    float z = -0.1f;
    engine::Ref<engine::Collider2D> collider;  // the strip's own tap area

public:                       // state
    float startPosition = 0;  // −5 × viewport x of the finger at the last touch event
    float kick = 0;           // inertia, slots per frame
    bool onTouch = false;
    bool initialized = false;
    bool rollerEnabled = true;
    engine::Routine rollToPosC;
    float startZPos = 0;

private:
    engine::Routine RollRoutine(float target, bool canManipulateColliders, std::function<void()> onRollEnded);
    void LayOut();
    [[nodiscard]] float LowerEnd() const noexcept;
    [[nodiscard]] bool IsBeyondEnd(float p) const noexcept;
    // Roll and inertia test the upper end, then the lower end in any case.
    void ClampBothEnds();
    // Drags, rolls and SetAtNearest test the lower end only when p is not above 0.
    void ClampFromTop();
    [[nodiscard]] static float ViewportX(engine::Vector2 position);
    void InvokeOnCards(const char* methodName) const;

    float _actualPosition = 0;
};

// A stripped-down strip that only coasts from its authored push.
class QucikRoller final : public engine::Component {
public:
    void FrameUpdate() override;

    engine::Ref<engine::Transform> tr;
    float actualPosition = 0;
    float kick = 0;
};
