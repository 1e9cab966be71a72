/*
 * Builds the cards that were put off, switches the page with the menu and shows the tutorial
 * popup. SetCardsAside records which places are empty; MakeWaitingCards fills them, just before
 * FollowActivePage switches the page on or else at the start of OnActivated. Activation then loads
 * the cards and, while the tutorial runs, queues the popup, whose closing ends the tutorial.
 */
#include "game/economy/daily_missions_page.h"

#include "game/core/global.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/economy/daily_mission.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_element.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
const StaticReset kReset{"DailyMissionsPage", [] { DailyMissionsPage::instance.Reset(); }};
}  // namespace

void DailyMissionsPage::FollowActivePage() {
    DailyMissionsPage* page = instance.Get();
    if (page == nullptr) return;
    const bool shown = Global::ActivePage() == Global::MenuPages::DailyMissions;
    // Made before the page switches on, so they switch on with it.
    if (shown) page->MakeWaitingCards();
    if (page->gameObject().activeSelf() != shown) page->gameObject().SetActive(shown);
}

// Needs the first card already listed in dailyMissions. One card and three others give cardCount 4
// and nextCard 1, so places 1 to 3 wait.
void DailyMissionsPage::SetCardsAside(size_t others) {
    if (dailyMissions.empty() || others == 0) return;
    DailyMission* first = dailyMissions.back().Get();
    if (first == nullptr) return;
    cardCount = dailyMissions.size() + others;
    nextCard = dailyMissions.size();
    laterCards.SetAside(first->gameObject(), others);
}

void DailyMissionsPage::MakeWaitingCards() {
    // Without a maker the counts stay, so the cards keep waiting for a later call.
    if (!makeCard) return;
    while (nextCard < cardCount) laterCards.BuildOne([this] { makeCard(nextCard++); });
    // Equal counts make any further call build nothing.
    cardCount = 0;
    nextCard = 0;
}

void DailyMissionsPage::OnActivated() {
    // The page switched on some other way than by its menu page.
    MakeWaitingCards();
    LangChangeHandler::Register(*this);
    SetupMissions();
    if (!TutorialIsRunning()) return;
    SwrveEventsController::SendEventOnce(kEnteredEvent);
    // The popup waits for the slides, so the page is looked up again when its turn comes, and
    // nothing is shown if it is gone.
    const engine::Ref<DailyMissionsPage> self(*this);
    RoutineManager::LaunchSafe(&Global::CheckAnimCnt, [self] {
        if (DailyMissionsPage* page = self.Get()) page->ShowTutorialPopup();
    });
}

void DailyMissionsPage::OnDeactivated() {
    LangChangeHandler::Unregister(*this);
}

void DailyMissionsPage::SetupMissions() {
    for (const engine::Ref<DailyMission>& card : dailyMissions)
        if (DailyMission* mission = card.Get()) mission->Init();
}

// The step has no value 3: started means 1 or 2.
bool DailyMissionsPage::TutorialIsRunning() noexcept {
    const DailyMissionTutStep step = TutorialManager::dailyMissionStep;
    return step == DailyMissionTutStep::SetGoToDailyMissionPage ||
           step == DailyMissionTutStep::GoToDailyMissionPage;
}

void DailyMissionsPage::ShowTutorialPopup() {
    PopupHelper::Clear();
    // A popup this one replaces closes inside the call and takes the close
    // callbacks registered so far with it: ours follows the open.
    PopupHelper::CreateInfoPopup("", "tutorial_25", "button_ok", nullptr, nullptr);
    PopupHelper::SetOnClose(&DailyMissionsPage::TutorialPopupClosed, false);
}

// Moving the step on makes TutorialIsRunning false, so later visits queue no popup.
void DailyMissionsPage::TutorialPopupClosed() {
    TutorialManager::dailyMissionStep = DailyMissionTutStep::DailyMissionTutorialCompleted;
    TutorialManager::TutorialEventCompleted(TutorialEvent::DailyMissionTut);
    SwrveEventsController::SendEventOnce(kPopupOkEvent);
    if (TutorialElementsHolder* hints = TutorialElementsHolder::instance.Get())
        if (TutorialElement* current = hints->GetCurrentElement()) current->ResetParent();
}
