#pragma once
// The in-mission button of one usable item, as far as the HUD and an item's
// use call it: the owned count it shows and its active highlight. Spending,
// buying and the tap's tutorial steps are not here yet.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/data/player_data.h"
#include "game/ui/widgets/alpha_pulse.h"

class SpecialItemControl final : public engine::Component {
public:  // commands
    // The label shows the owned count.
    void UpdateAmount() {
        if (engine::Text* label = amountLabel.Get())
            label->text = IntExtensions::ToStringCurrency(PlayerData::GetItem(itemNo), Global::numberFormat);
    }
    // Fades the active highlight out.
    void DisableAnim() {
        if (AlphaPulse* highlight = activeAnim.Get()) highlight->Disable();
    }

public:              // set up with the scene object
    int itemNo = 0;  // 0 power recharger, 1 stun grenade, 2 crystal bullet
    engine::Ref<engine::Text> amountLabel;
    engine::Ref<AlphaPulse> activeAnim;
};
