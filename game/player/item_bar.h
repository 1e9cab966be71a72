#pragma once
// The bar of the three usable-item counts at the top of the screen. Adding
// items slides it in and counts the label of each added item up from its old
// count; each count-up pulses its label and slides the bar out again.
//
// The bar's clips "SlideInBarTop" and "SlideOutBarTop" are played by its
// animation helper and end with the event "AnimationEnded": the helper
// releases the menu's UI animation lock that the bar holds while it animates
// in the menus, and reports each end to whoever listens. The bar's shown part
// (the state listener's object) is switched on as the slide-in starts and off
// at the slide-out's end; `barVisible` follows it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "game/core/event_delegate.h"

class AnimationHelper;
class StateListener;
class StringLabel;

class ItemBar final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:                  // commands
    void UpdateStats();  // the labels show the owned counts
    void SlideIn();
    void SlideOut();
    // Counts item 0, 1 or 2 up by deltaAmount to its owned count; other numbers do nothing.
    void IncreaseItemAmount(int itemID, int deltaAmount);
    // End event of the bar's clips, heard beside the helper's.
    void AnimationEnded();
    // Hides the bar at once and ends its count-ups and their tweens; the
    // animation locks they hold are released.
    void Reset();

public:  // scene references and tuning
    engine::Ref<AnimationHelper> itemBarAnimationHelper;
    engine::Ref<StringLabel> crystalBullet;  // item 2
    engine::Ref<StringLabel> stunGrenade;    // item 1
    engine::Ref<StringLabel> recharger;      // item 0
    engine::AnimationCurve scaleCurve;       // extra label scale over the pulse, 0 = normal size
    engine::Ref<StateListener> stateListener;
    // The helper has the slide-in clip whose end its callback hears.
    [[nodiscard]] bool CanSlide() const;

public:                                           // state
    static inline engine::Ref<ItemBar> instance;  // the live bar, none without one
    static inline bool barVisible = false;
    static inline EventExtensions::EventDelegate<> stateChanged;  // after each change of barVisible

    static void ResetForTesting();

    static constexpr float kCountUpSeconds = 0.4f;
    static constexpr float kPulseSeconds = 0.45f;
    static constexpr float kHeldPageDelaySeconds = 0.3f;
    // Real seconds after which a count-up's animation lock is released even
    // when no clip end came.
    static constexpr float kLockTimeoutSeconds = 3;

private:
    [[nodiscard]] StringLabel* LabelOf(int itemID) const;
    void Play(const char* clip);
    void ShowBar(bool shown);
    void BarShown(bool shown);
    engine::Routine IncreaseItemAnimation(engine::Ref<StringLabel> label, int fromValue, int toValue);
    engine::Routine Scale(engine::Ref<StringLabel> label);
    static void ShowCount(StringLabel& label, int count);
    void ReleaseHeldLocks();
    engine::Routine LockTimeout();

    int heldAnimLocks = 0;        // raised by the count-ups and not released yet
    engine::Routine lockTimeout;  // of the latest lock taken
    bool slidingOut = false;      // the slide-out plays; its end hides the shown part
};
