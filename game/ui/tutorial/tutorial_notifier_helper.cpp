/*
 * Chooses at most one menu hint per activation and schedules its cloud. Decide tries the boost,
 * bounty and daily-missions tracks in that order; the one that applies sets settedTutorialCloud,
 * moves its step in TutorialManager's static state and calls Invoke with a method name. After the
 * delay that method passes a position and a text id to SetCloud, which hands them to the elements
 * holder. The flag blocks another decision until the object is deactivated.
 */
#include "game/ui/tutorial/tutorial_notifier_helper.h"

#include <string>

#include "engine/base/log.h"
#include "game/core/saturating_add.h"
#include "game/economy/notifier_bounties.h"
#include "game/menus/page_changed_helper.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {

constexpr float kCloudDelaySeconds = 0.3f;
constexpr int kCloudBubble = 2;

}  // namespace

void TutorialNotifierHelper::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    // These strings must match the names given to Invoke below, since the delayed calls find their
    // methods by name.
    table.Add("SetItemsTutorialCloud", &TutorialNotifierHelper::SetItemsTutorialCloud);
    table.Add("SetBountyTutorialCloud", &TutorialNotifierHelper::SetBountyTutorialCloud);
    table.Add("SetDailyMissionTutorialCloud", &TutorialNotifierHelper::SetDailyMissionTutorialCloud);
}

void TutorialNotifierHelper::OnActivated() {
    Decide();
}

// The first branch that applies wins.
void TutorialNotifierHelper::Decide() {
    if (TutorialManager::IsAllDone() || settedTutorialCloud) return;
    if (!TryBoostCloud() && !TryBountyCloud()) TryDailyMissionCloud();
}

bool TutorialNotifierHelper::TryBoostCloud() {
    const BoostTutStep boost = TutorialManager::boostStep;
    // ItemsPageTutSetted also claims the turn, though no new cloud is scheduled for it: returning
    // true keeps the bounty and daily-missions clouds away while the items hint stands.
    if (boost != BoostTutStep::GoToItemsPage && boost != BoostTutStep::ItemsPageTutSetted) return false;
    settedTutorialCloud = true;
    if (boost == BoostTutStep::ItemsPageTutSetted) return true;
    // Set directly, past the step's event; the log still shows the track move.
    TutorialManager::boostStep = BoostTutStep::ItemsPageTutSetted;
    engine::Log("[TutorialNotifierHelper] boost step " + std::to_string(static_cast<int>(boost)) + " -> " +
                std::to_string(static_cast<int>(BoostTutStep::ItemsPageTutSetted)));
    Invoke("SetItemsTutorialCloud", kCloudDelaySeconds);
    // The items hint comes first; the daily-missions cloud is placed again later.
    if (TutorialManager::dailyMissionStep == DailyMissionTutStep::GoToDailyMissionPage) {
        // Back from 2 to 1, because TryDailyMissionCloud refuses anything above 1 and would not
        // place its cloud again.
        TutorialManager::dailyMissionStep = DailyMissionTutStep::SetGoToDailyMissionPage;
    }
    return true;
}

bool TutorialNotifierHelper::TryBountyCloud() {
    // Needs a track at 0 or 1 and at least one unlocked bounty; at 2 or later the cloud has had
    // its turn.
    if (static_cast<int>(TutorialManager::bountyStep) > 1 || NotifierBounties::UnlockedBountiesCount() < 1) {
        return false;
    }
    settedTutorialCloud = true;
    TutorialManager::bountyStep = BountyTutStep::SetGoToBountiesPage;
    SwrveEventsController::SendEventOnce("tutorial.triggered.bounties.triggered");
    // The callback is a static function, so it does not depend on this notifier still existing
    // when it is called.
    PageChangedHelper::Register("actionsCounterSinceBountiesTriggered",
                                &IncreaseCounterSinceBountiesTriggered);
    // Saving between the two assignments puts 1 in the record while the running track goes on at
    // 2. A track read back at 1 passes the check at the top again; one at 2 does not.
    TutorialManager::Save(false);
    TutorialManager::bountyStep = BountyTutStep::GoToBountiesPage;
    Invoke("SetBountyTutorialCloud", kCloudDelaySeconds);
    return true;
}

bool TutorialNotifierHelper::TryDailyMissionCloud() {
    // The daily missions wait for main step 340: at 320 (PlayDailyHuntMode) this returns false and
    // no cloud is chosen.
    if (static_cast<int>(TutorialManager::dailyMissionStep) > 1 || !TutorialManager::IsMainDone())
        return false;
    settedTutorialCloud = true;
    TutorialManager::dailyMissionStep = DailyMissionTutStep::SetGoToDailyMissionPage;
    SwrveEventsController::SendEventOnce("tutorial.triggered.daily_missions.triggered");
    // The same order as for the bounties: 1 is saved first, then the track runs at 2.
    TutorialManager::Save(false);
    TutorialManager::dailyMissionStep = DailyMissionTutStep::GoToDailyMissionPage;
    Invoke("SetDailyMissionTutorialCloud", kCloudDelaySeconds);
    return true;
}

void TutorialNotifierHelper::SetItemsTutorialCloud() {
    SetCloud(12, "tutorial_23");
}

void TutorialNotifierHelper::SetBountyTutorialCloud() {
    SetCloud(10, "tutorial_9");
}

void TutorialNotifierHelper::SetDailyMissionTutorialCloud() {
    SetCloud(14, "tutorial_9");
}

void TutorialNotifierHelper::IncreaseCounterSinceBountiesTriggered() {
    SwrveEventsController::SetActionsCounterSinceBountiesTriggered(
        SaturatingAdd(SwrveEventsController::actionsCounterSinceBountiesTriggered(), 1));
}

void TutorialNotifierHelper::SetCloud(int positionID, const char* textId) {
    TutorialElementsHolder* holder = TutorialElementsHolder::Instance();
    // Without a holder nothing is placed and nothing is logged, so the log line below means that
    // the cloud was handed over.
    if (!holder) return;
    ArrowAnimator::ArrowSetup arrow(ArrowAnimator::Direction::Bottom, 1.0f, 0.15f, true, 0.2f);
    arrow.holderEndPos = {0, -0.13f, 0};
    holder->SetElement(positionID, textId, false, UIFloatingElement::UIFloatSide::Left,
                       UIFloatingElement::UIFloatType::Relative, kCloudBubble, Global::MenuPages::Gun,
                       "TutorialSlideInUp", "TutorialSlideOutDown", arrow, 0, 0);
    engine::Log(std::string("[TutorialNotifierHelper] cloud \"") + textId + "\" at position " +
                std::to_string(positionID));
}
