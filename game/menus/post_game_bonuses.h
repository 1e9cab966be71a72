#pragma once
// The time and accuracy rows of the post-game page. Each row's share of the
// objective gold is a tuning fraction; the page hears the row's gold through
// the percentage callback. The rows' clips, labels and colours are not built
// yet: a row's animation ends at once with its final amount.

#include <cmath>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/data/tuning_value.h"
#include "game/mission/bonuses.h"

class Bonus final : public engine::Component {
public:
    using PercentAnimate = std::function<void(int amount, bool gained)>;

public:  // commands
    void Reset() {
        bonusAmount = 0;
        isAnimating = false;
    }
    // The row's gold is its share of `amount`; an earned row reports it to the page.
    engine::Routine TryAnim(bool bonusCollected, int amount, engine::Color bgColor) {
        Settle(bonusCollected, amount, bgColor);
        if (collected && onPercentAnimate) onPercentAnimate(bonusAmount, collected);
        co_return;
    }
    void ForceEndValue(bool bonusCollected, engine::Color bgColor, int endAmount) {
        Settle(bonusCollected, endAmount, bgColor);
    }

public:  // queries
    // The share as a fraction: 0.15 is 15 %.
    [[nodiscard]] float bonusVal() const { return modificator != nullptr ? modificator->Get() : 0.0f; }

public:  // authored
    const TuningFloat* modificator = nullptr;

public:  // state
    bool isAnimating = false;
    bool collected = false;
    int bonusAmount = 0;
    engine::Color bgColor;
    PercentAnimate onPercentAnimate;

private:
    void Settle(bool bonusCollected, int amount, engine::Color color) {
        collected = bonusCollected;
        // Single precision, halves to the even neighbour, as the page computes the total.
        bonusAmount = static_cast<int>(std::nearbyint(bonusVal() * static_cast<float>(amount)));
        bgColor = color;
    }
};

class PostGameBonuses final : public engine::Component {
public:  // commands
    void ResetBonuses() {
        if (Bonus* row = timeBonus.Get()) row->Reset();
        if (Bonus* row = accuracyBonus.Get()) row->Reset();
    }
    // A skip: both rows show their final state at once.
    void ForceEndValue(const std::function<engine::Color(bool)>& getColor, int objectiveReward) {
        if (Bonus* row = timeBonus.Get()) {
            row->ForceEndValue(Bonuses::timeBonusActive, getColor(Bonuses::timeBonusActive), objectiveReward);
        }
        if (Bonus* row = accuracyBonus.Get()) {
            const bool earned = Bonuses::accuracyBonusActive();
            row->ForceEndValue(earned, getColor(earned), objectiveReward);
        }
    }

public:  // authored
    engine::Ref<Bonus> timeBonus;
    engine::Ref<Bonus> accuracyBonus;
};
