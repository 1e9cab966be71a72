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
    if (page->gameObject().activeSelf() != shown) page->gameObject().SetActive(shown);
}

void DailyMissionsPage::OnActivated() {
    LangChangeHandler::Register(*this);
    SetupMissions();
    if (!TutorialIsRunning()) return;
    SwrveEventsController::SendEventOnce(kEnteredEvent);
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

void DailyMissionsPage::TutorialPopupClosed() {
    TutorialManager::dailyMissionStep = DailyMissionTutStep::DailyMissionTutorialCompleted;
    TutorialManager::TutorialEventCompleted(TutorialEvent::DailyMissionTut);
    SwrveEventsController::SendEventOnce(kPopupOkEvent);
    if (TutorialElementsHolder* hints = TutorialElementsHolder::instance.Get())
        if (TutorialElement* current = hints->GetCurrentElement()) current->ResetParent();
}
