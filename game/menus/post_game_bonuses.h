#pragma once
// The time and accuracy rows of the results page; the page hears each row's
// gold through the row's percentage callback.

#include <functional>
#include <initializer_list>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "game/menus/bonus.h"
#include "game/mission/bonuses.h"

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

    // force: both rows count their percentage; otherwise a row whose bonus is
    // no longer earned is left as it stands.
    void TryDisableBonuses(bool force) {
        for (const engine::Ref<Bonus>* row : {&timeBonus, &accuracyBonus}) {
            if (Bonus* bonus = row->Get()) bonus->DisableBonus(force);
        }
    }

public:  // authored
    engine::Ref<Bonus> timeBonus;
    engine::Ref<Bonus> accuracyBonus;
};
