/*
 * Decides whether the play button is on and turns an accepted press into a deferred call on its
 * control. Page and tutorial events both lead to TryDisableButton, which asks IsAllowed and
 * switches the state. A press goes through CanClick's checks, and Pressed then records the time
 * and frame that those checks compare against.
 */
#include "game/menus/menu_play_button.h"

#include "engine/core/time.h"
#include "game/data/player_data.h"
#include "game/fx/sound_manager.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
constexpr float kPressIntervalSeconds = 0.5f;  // a second press sooner is refused
constexpr float kTutorialDelaySeconds = 0.4f;  // the gun page's tutorial step waits for the slide
constexpr std::size_t kMainEntry = 0;
constexpr std::size_t kGunEntry = 1;
}  // namespace

void MenuPlayButton::OnActivated() {
    BasicButton::OnActivated();
    Global::onMenuPageChanged.Add(*this, &MenuPlayButton::MenuPageChanged);
    TutorialManager::StepChangedEvent.Add(*this, &MenuPlayButton::TutorialStepChanged);
    // Decides at once, since changes made while the button was inactive did not reach it.
    TryDisableButton();
}

void MenuPlayButton::OnDeactivated() {
    BasicButton::OnDeactivated();
    Global::onMenuPageChanged.Remove(*this, &MenuPlayButton::MenuPageChanged);
    TutorialManager::StepChangedEvent.Remove(*this, &MenuPlayButton::TutorialStepChanged);
}

void MenuPlayButton::TutorialStepChanged(TutorialStep /*step*/) {
    TryDisableButton();
}

void MenuPlayButton::MenuPageChanged() {
    TryDisableButton();
}

bool MenuPlayButton::IsAllowed(Global::MenuPages page, TutorialStep step, MissionModes mode) {
    // Relies on the order of the TutorialStep values: the step must lie beyond BuyFirstGun, so
    // being at that step still refuses the gun page.
    const bool isFirstGunBought = static_cast<int>(TutorialStep::BuyFirstGun) < static_cast<int>(step);
    if (page == Global::MenuPages::Gun && !isFirstGunBought) return false;
    if (page == Global::MenuPages::Map && mode == MissionModes::None) return false;
    return true;
}

void MenuPlayButton::TryDisableButton() {
    if (!IsAllowed(Global::ActivePage(), TutorialManager::step, PlayerData::activeMode)) {
        enableAfterTime = false;
        ChangeState(false);
        return;
    }
    // Already on, so the state change is not repeated. After a press btnEnabled is false, and the
    // next page or tutorial change gets past this line.
    if (btnEnabled) return;
    enableAfterTime = true;
    ChangeState(true);
}

bool MenuPlayButton::CanClick() {
    if (!btnEnabled || !Global::CheckAnimCnt() || !PopupHelper::CheckAnimCnt()) return false;
    // The comparison includes the limit: after a press at 10.0 s, one at 10.5 s is still refused.
    if (static_cast<float>(engine::Time::time()) - lastTime <= kPressIntervalSeconds) return false;
    // lastButtonFrame is kept in Global rather than in the button, so a press recorded there
    // earlier in the same frame blocks this one.
    return Global::inputEnabled && Global::lastButtonFrame != engine::Time::frameCount();
}

void MenuPlayButton::Pressed() {
    lastTime = static_cast<float>(engine::Time::time());
    Global::lastButtonFrame = engine::Time::frameCount();
    // Keeps the button refused beyond the half second, until it is enabled again.
    btnEnabled = false;
    if (control) {
        SoundManager::PlayButtonClick();
        if (Global::ActivePage() == Global::MenuPages::Gun) {
            if (!TutorialManager::IsAllDone()) {
                SwrveEventsController::SendEventOnce("tutorial.menu.step17_weapons_play_tap");
                // Started on Global rather than on this button, so the delayed step does not
                // depend on the button staying active through the page slide. The routine is
                // static and uses no button members.
                Global::instance().StartRoutine(MoveTutorialToMap());
            }
            CallEntry(kGunEntry);
        } else if (Global::ActivePage() == Global::MenuPages::Main) {
            CallEntry(kMainEntry);
        }
    }
    Animate();
}

engine::Routine MenuPlayButton::MoveTutorialToMap() {
    co_await engine::WaitSeconds(kTutorialDelaySeconds);
    engine::Routine step =
        MenuTutorialController::DoStep(TutorialStep::GoToMapMenu, TutorialStep::ChooseMainContractMode, true);
    co_await step;
}

// Deferred without delay: the method runs after the tap's handling.
void MenuPlayButton::CallEntry(std::size_t entry) {
    // A page with no configured method is passed over quietly.
    if (entry >= methodsToCalls.size()) return;
    if (auto* target = control.Get()) target->Invoke(methodsToCalls[entry], 0);
}

std::string MenuPlayButton::ToString() const {
    return "[MENU PLAY BUTTON] " + gameObject().name();
}
