/*
 * Carries out the use of one boost and reports it. UseItem counts and logs the use, then branches
 * on the item number; each known item first settles the boost lesson, then takes effect, sends its
 * analytics event and advances its bounty in an order of its own. The crystal bullet only raises
 * two flags in GameStatusHolder, which stay up until DisableSilentShotBuff lowers them, while the
 * other two items act at once.
 */
#include "game/player/items_activate_helper.h"

#include <string>

#include "engine/base/log.h"
#include "game/core/saturating_add.h"
#include "game/economy/bounty_helper.h"
#include "game/enemy/alert_manager.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/gui_controller.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {

// The running mission's mode as the analytics texts name it.
std::string_view MissionTypeName() {
    // With no live mission the switch runs on None, so callers get "None" and need no null check
    // of their own.
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    switch (mission != nullptr ? mission->thisMission.type : MissionModes::None) {
        case MissionModes::Mission:
            return "Mission";
        case MissionModes::Boss:
            return "Boss";
        case MissionModes::FreelancePrey:
            return "FreelancePrey";
        case MissionModes::FreelanceHunter:
            return "FreelanceHunter";
        case MissionModes::DailyHunting:
            return "DailyHunting";
        case MissionModes::None:
            break;
    }
    return "None";
}

}  // namespace

// The returned views point at string literals, so they stay valid for as long as the program runs.
std::string_view ItemsActivateHelper::UsableItemName(int no) noexcept {
    // By what the item is: the numbers are the saved counts' indices, which
    // no list of these names follows.
    switch (no) {
        case kPowerRecharger:
            return "PowerRecharger";
        case kStunGrenade:
            return "StunGrenade";
        case kCrystalBullet:
            return "CrystalBullet";
        default:
            return "";
    }
}

void ItemsActivateHelper::UseItem(int no, bool isRechargerTutUsage) {
    // Stands ahead of the switch, so a number without a case is still counted and logged, the log
    // then showing an empty name.
    SwrveUserAttributesManager::SetBoostsSpended(
        SaturatingAdd(SwrveUserAttributesManager::boostsSpended(), 1));
    const SwrveEventsController::Payload payload{{"missionType", std::string(MissionTypeName())}};
    engine::Log("[ItemsActivateHelper] " + std::string(UsableItemName(no)) + " used, mission type " +
                std::string(MissionTypeName()));
    switch (no) {
        case kCrystalBullet:
            // Each case passes the name on because the lesson's event reports which boost the
            // player chose.
            TryCompleteBoostTut(isRechargerTutUsage, UsableItemName(no));
            UseSilentShotBuff();
            SwrveEventsController::SendEvent("boosts.crystal_bullet.used", payload);
            BountyHelper::AddBountyProgress("use_crystal_bullet", 1);
            break;
        case kStunGrenade:
            TryCompleteBoostTut(isRechargerTutUsage, UsableItemName(no));
            UseStunGrenade();
            SwrveEventsController::SendEvent("boosts.flash_grenade.used", payload);
            BountyHelper::AddBountyProgress("use_stun_grenade", 1);
            SoundManager::PlayFlashbang();
            break;
        case kPowerRecharger:
            TryCompleteBoostTut(isRechargerTutUsage, UsableItemName(no));
            BountyHelper::AddBountyProgress("use_power_recharger", 1);
            SwrveEventsController::SendEvent("boosts.power_recharger.used", payload);
            InfraVisionHelper::ResetInfravision();
            break;
        default:
            break;
    }
}

void ItemsActivateHelper::TryCompleteBoostTut(bool isRechargerTutUsage, std::string_view usedBoost) {
    const BoostTutStep step = TutorialManager::boostStep;
    // The lesson moves on only while it stands at ChooseBoost or before; at a later step, using a
    // boost changes nothing here.
    if (isRechargerTutUsage || step > BoostTutStep::ChooseBoost) return;
    if (step == BoostTutStep::NotTrigerred) {
        // A boost used before the lesson came up: the lesson is not needed any more.
        TutorialManager::ChangeBoostStep(BoostTutStep::BoostTutorialComplete);
        TutorialManager::TutorialEventCompleted(TutorialEvent::BoostTut);
        return;
    }
    // Reached when the lesson has started but not passed ChooseBoost. The event goes out before
    // the step changes, and the new step is in place before Save is called.
    SwrveEventsController::SendEventOnce(
        "tutorial.triggered.boosts.boost_activate",
        {{"chosenBoost", std::string(usedBoost)},
         {"actionsCounterSinceBoostTap",
          std::to_string(SwrveEventsController::actionsCounterSinceBoostTap())}});
    TutorialManager::ChangeBoostStep(BoostTutStep::GoToItemsPage);
    TutorialManager::Save(true);
}

void ItemsActivateHelper::UseStunGrenade() {
    // The screen effect is optional: without a GUI the enemies are stunned all the same.
    if (GUIController* gui = GUIController::instance.Get()) gui->StartStunGrenadeAnim();
    AlertManager::Instance().Stun();
}

void ItemsActivateHelper::UseSilentShotBuff() {
    // Both flags are plain switches, so a second use before the buff is spent adds nothing to the
    // first.
    GameStatusHolder::silentShotActive = true;
    GameStatusHolder::crystalBulletActive = true;
}

void ItemsActivateHelper::DisableSilentShotBuff() {
    // The flags fall whether or not the button exists, so the buff also ends where no button is
    // shown. Calling this with no buff active leaves the flags as they are.
    GameStatusHolder::silentShotActive = false;
    GameStatusHolder::crystalBulletActive = false;
    if (SpecialItemControl* button = GameController::crystalBulletControl.Get()) button->DisableAnim();
}
