#pragma once
// One bonus row of the results page (time or accuracy). The row's share of
// the objective gold is a tuning fraction; its clip "PostGameBonusAnim" calls
// AnimPercentage (where an earned row counts its percentage and gold up, over
// 0.3 s, reporting the running gold to the page) and AnimEnded. The shown
// percentage is truncated while the gold rounds halves to the even
// neighbour, both in single precision: 15 % of 7 shows 15 % and 1 gold.

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "game/data/tuning_value.h"

class AnimationHelper;
class BonusFail;
class StringLabel;

class Bonus final : public engine::Component {
public:
    using PercentAnimate = std::function<void(int amount, bool gained)>;
    static constexpr float animationTime = 0.3f;  // seconds of the percentage count-up
    static constexpr std::string_view kClipName = "PostGameBonusAnim";

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Reset();
    // Plays the row's clip and waits until it and the count-up have ended.
    engine::Routine TryAnim(bool bonusCollected, int amount, engine::Color bgColor);
    // A skip: the row shows its final state at once.
    void ForceEndValue(bool bonusCollected, engine::Color bgColor, int endAmount);
    void DisableBonus(bool animatePercent);
    void SetBonusText(int percent);

public:  // events of the clip "PostGameBonusAnim"
    void AnimPercentage();
    void AnimEnded();

public:  // queries
    // The share as a fraction: 0.15 is 15 %.
    [[nodiscard]] float bonusVal() const { return modificator != nullptr ? modificator->Get() : 0.0f; }
    [[nodiscard]] int bonusPercentage() const { return static_cast<int>(bonusVal() * 100.0f); }
    // The gold of `amount` that the row pays.
    [[nodiscard]] int AmountOf(int amount) const;

public:                                   // authored
    engine::Ref<StringLabel> bonusValue;  // the percentage
    const TuningFloat* modificator = nullptr;
    engine::Ref<AnimationHelper> animHelper;
    engine::Ref<StringLabel> bonusLabel;  // the gold
    engine::Ref<engine::Renderer> bgRenderer;
    // The crossed-out look, optional: the row resets it, starts it for a lost
    // row at the clip's percentage event and ends it on a skip.
    engine::Ref<BonusFail> failLook;

public:  // state
    bool isAnimating = false;
    bool collected = false;
    int bonusAmount = 0;
    engine::Color bgColor;
    PercentAnimate onPercentAnimate;
    bool isAnimatingPercent = false;

private:
    engine::Routine SetPercentage();
    void ShowFinal();
    void SetBackground(engine::Color color);
    void SetGold(int value);

    engine::Routine percentC;  // the running count-up, to stop on a skip
};
