// The HUD's side of the four lessons that ordinary missions trigger: the
// power recharger, the boosts, infravision and the QTE. Each freezes or dims
// what it must, explains with popups and hints, gives the item it needs once,
// unlocks the one control to use and gives everything back at its end.

#include <charconv>
#include <string>
#include <system_error>

#include "engine/app/prefs.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_data.h"
#include "game/data/string_manager.h"
#include "game/enemy/enemy_detect.h"
#include "game/enemy/enemy_tuning.h"
#include "game/mission/game_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/hud_tutorial_hints.h"
#include "game/player/hud/item_usage_tutorial.h"
#include "game/player/items_activate_helper.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "game/ui/widgets/step_swapper.h"

using namespace hud_hints;

namespace {

// Button numbers and hint numbers are separate. The crystal bullet is button 0 but its hint is 1,
// while the recharger happens to be 2 in both, so never pass one where the other is expected.
constexpr int kCrystalBulletButton = 0;
constexpr int kRechargerButton = 2;
constexpr int kZoomButton = 5;
constexpr int kInfravisionButton = 8;
constexpr int kAlwaysUsable = 9;
constexpr float kHintAnimRestartSeconds = 2;
// Changing this key makes the stored marker unreadable, and a player who already had the gift
// would get it again.
constexpr std::string_view kRechargerGiftKey = "PowerRecharger.Tutorial.gift";

TutorialElementsHolder* Holder() {
    return TutorialElementsHolder::Instance();
}

// Freezes the game behind a lesson and leaves only element 9 usable.
void StopForLesson() {
    // ResumeAfterLesson undoes these steps. A lesson that calls this and never reaches that call
    // leaves inGameControlActive false and the buttons locked.
    HoldTimeForPopup();
    TimeManager::FreezeTime();
    GameController::inGameControlActive = false;
    GameGUI::TutorialDisableButtons({kAlwaysUsable});
}

// Counterpart of StopForLesson, called from the last step of the recharger and boost lessons.
// AllowUnfreeze runs before UnFreezeTime, the same order the infravision lesson keeps at its end.
void ResumeAfterLesson() {
    GameGUI::EnableGameGUIButtons();
    GameController::inGameControlActive = true;
    AllowUnfreeze();
    TimeManager::UnFreezeTime();
}

// A hint over one of the item buttons, pointing right at its own anchor.
void ItemHint(int hint, std::string_view anchor, std::string_view textID, Side side) {
    Place(hint, 7, textID, false, side, AtRightAnchor(hint, Direction::Right, 1.0f, 0.1f),
          TutorialPositionersHolder::GetPositionerTr(anchor));
    Unparent(hint);
}

// Seconds as a player reads them: 5.5 as "5.5", 5 as "5".
std::string SecondsText(float seconds) {
    // The shortest form of a float needs far fewer than 32 characters. to_chars writes no
    // terminator, so the string below is built from the returned end pointer.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

// Called after a gift so that the button's amount follows the added item. A control that is not
// there is skipped, and the gift itself still stands.
void RefreshItemButton(const engine::Ref<SpecialItemControl>& control) {
    if (SpecialItemControl* button = control.Get()) button->UpdateAmount();
}

// May be null, so each caller has to test the result before using it.
FPSController* Look() {
    return FPSController::instance.Get();
}

// The boost lesson shows its tap area in ShowInfo and hides it in both later steps.
void ShowTapArea(const engine::Ref<StepSwapper>& area, bool shown) {
    if (StepSwapper* swapper = area.Get()) swapper->gameObject().SetActive(shown);
}

}  // namespace

// --- power recharger ---

void GameGUI::RechargerTutorialChanged(PowerRechargerTutStep step) {
    // Each step does only its own work. Leaving the popup requests UsePowerRecharger through
    // TutorialManager, and the game stays stopped from the first step until
    // RechargerTutorialComplete resumes it.
    switch (step) {
        case PowerRechargerTutStep::ShowInfoPopup: {
            StopForLesson();
            Report("tutorial.triggered.power_recharger.triggered");
            // Once per install: the marker is a stored setting, not the saved record.
            const bool giftNow = engine::Prefs::GetInt(kRechargerGiftKey, 0) == 0;
            // The marker is written after the item is added. An interruption between the two
            // leaves the gift still due, instead of marked as given and never received.
            if (giftNow) {
                PlayerData::AddToItem(ItemsActivateHelper::kPowerRecharger, 1, true);
                engine::Prefs::SetInt(kRechargerGiftKey, 1);
                engine::Prefs::Save();
                RefreshItemButton(GameController::powerRechargerControl);
            }
            const auto first = StringManager::GetData("tutorial_32");
            // A copy, because the text may be replaced below while first->text is still needed as
            // the first half of the joined text.
            StringData description(*first);
            // With a gift the popup shows tutorial_32 alone. Without one, tutorial_33 follows it
            // on a second line.
            if (!giftNow)
                description.text = StringData::GetFormatedText(
                    "{0}\n{1}", {first->text, StringManager::GetData("tutorial_33")->text});
            // Only the first way out closes the popup itself. Both request the next step, so the
            // lesson goes on however the popup is left.
            CreateInfoPopupWithDescription(
                StringData(), description, "button_ok",
                [] {
                    PopupHelper::ClosePopup();
                    TutorialManager::ChangePowerRechargerStep(PowerRechargerTutStep::UsePowerRecharger);
                },
                [] { TutorialManager::ChangePowerRechargerStep(PowerRechargerTutStep::UsePowerRecharger); });
            break;
        }
        case PowerRechargerTutStep::UsePowerRecharger:
            // StopForLesson left only element 9 usable, so the recharger must be unlocked here or
            // the player could not do what the hint asks. Nothing in this step restarts time.
            SetEnableForTutorial(kRechargerButton);
            TutorialEnableButton(kRechargerButton);
            Report("tutorial.triggered.power_recharger.popup_ok_tap");
            ItemHint(2, "batteryBtn", "tutorial_29", Side::Right);
            break;
        case PowerRechargerTutStep::RechargerTutorialComplete:
            Report("tutorial.triggered.power_recharger.power_recharger_activate");
            // The event is recorded first, then hint 2 from the previous step is removed and the
            // game resumes.
            TutorialManager::TutorialEventCompleted(TutorialEvent::CompletedPowerRechargerTut);
            Hide(2);
            ResumeAfterLesson();
            break;
        default:
            break;
    }
}

// --- boosts ---

void GameGUI::BoostTutorialChanged(BoostTutStep step) {
    // ShowInfo presents all the boosts at once, ChooseBoost narrows the lesson to the crystal
    // bullet, and GoToItemsPage gives the game back. Time and controls stay stopped across the
    // first two steps.
    switch (step) {
        case BoostTutStep::ShowInfo:
            StopForLesson();
            Report("tutorial.triggered.boosts.triggered");
            // The wording of this hint is set just after it is placed, because tutorial_18 takes
            // the stun time as an argument. A stun time of 5.5 is passed as "5.5".
            ItemHint(0, "stunGrenadeBtn", "", Side::Right);
            if (TutorialElementsHolder* holder = Holder())
                holder->SetText(
                    0, *StringManager::GetData("tutorial_18", {SecondsText(EnemyTuning::kStunTime.Get())}));
            ItemHint(1, "crystalBulletBtn", "tutorial_17", Side::Left);
            ItemHint(2, "batteryBtn", "tutorial_19", Side::Right);
            if (TutorialElementsHolder* holder = Holder())
                holder->SetElement(10, "tutorial_20", true, Side::Right,
                                   UIFloatingElement::UIFloatType::Relative, 3, Global::MenuPages::Ingame, "",
                                   "", NoArrow(), 0, 0);
            ShowTapArea(boostTapArea, true);
            break;
        case BoostTutStep::ChooseBoost: {
            TutorialManager::boostTutControlEnabled = false;
            auto& record = PlayerPrefsController::prefsContainer;
            // Unlike the recharger's marker, this one lives in the player's record, so the gift is
            // given once per record. With no record loaded there is nowhere to mark it, and no
            // item is given.
            if (record && !record->addTutorialCrystalBullet) {
                // Marked before the item is added, so the item's save carries the mark.
                record->addTutorialCrystalBullet = true;
                PlayerData::AddToItem(ItemsActivateHelper::kCrystalBullet, 1, true);
                RefreshItemButton(GameController::crystalBulletControl);
            }
            Report("tutorial.triggered.boosts.to_continue_tap");
            ShowTapArea(boostTapArea, false);
            // Hint 1 is left out on purpose: it already stands at the crystal bullet button and
            // only gets new text below.
            Hide(0);
            Hide(2);
            Hide(3);
            // As in the recharger lesson, the one button to use is unlocked while the rest stay
            // locked.
            SetEnableForTutorial(kCrystalBulletButton);
            TutorialEnableButton(kCrystalBulletButton);
            if (TutorialElementsHolder* holder = Holder()) holder->UpdateText(1, "tutorial_21");
            break;
        }
        // Hiding the tap area again changes nothing if ChooseBoost already did it. Removing hint 1
        // and resuming the game end the lesson.
        case BoostTutStep::GoToItemsPage:
            ShowTapArea(boostTapArea, false);
            Hide(1);
            ResumeAfterLesson();
            break;
        default:
            break;
    }
}

// --- infravision ---

void GameGUI::InfravisionTutorialChanged(InfravisionTutStep step) {
    // Either object may be absent. Each use below is tested separately, so the lesson's time,
    // button and hint work still runs without them.
    FPSController* look = Look();
    Weapon* weapon = Weapon::instance.Get();
    switch (step) {
        case InfravisionTutStep::ShowInfoPopup: {
            // This area outlasts the lesson's steps: InfravisionTutorialDone subscribes
            // ResetAimArea to the weapon's PostShoot event to end it.
            if (look != nullptr) look->SetAimArea(-15, 25, -15, 15);
            HoldTimeForPopup();
            // Both ways out attach the detection handler; it is attached once.
            const engine::Ref<GameGUI> self(*this);
            // The popup's callbacks run after this function has returned, so they hold a Ref and
            // test it instead of using this directly. The step changes even if the HUD is gone by
            // then.
            auto toAimLesson = [self] {
                TutorialManager::ChangeInfravisionStep(InfravisionTutStep::AimAtTarget);
                if (GameGUI* hud = self.Get()) {
                    // Removing before adding keeps a single subscription when this runs more than
                    // once. Otherwise one detection would call the handler several times.
                    EnemyDetect::onDetected.Remove(*hud, &GameGUI::InfraTutOnDetected);
                    EnemyDetect::onDetected.Add(*hud, &GameGUI::InfraTutOnDetected);
                }
            };
            CreateInfoPopup(
                "", "tutorial_26", "button_ok",
                [toAimLesson] {
                    // Time is released here, unlike in the recharger lesson, because the next step
                    // asks the player to aim at a target.
                    TimeManager::UnFreezeTime();
                    PopupHelper::QuickClosePopup();
                    Report("tutorial.triggered.life_detection.popup_ok_tap");
                    toAimLesson();
                },
                [toAimLesson] {
                    TimeManager::UnFreezeTime();
                    Report("tutorial.triggered.life_detection.popup_ok_tap");
                    toAimLesson();
                });
            // Locks the buttons for the steps that follow. Zoom and then infravision are unlocked
            // one at a time as the lesson reaches them.
            TutorialDisableButtons({kAlwaysUsable});
            break;
        }
        case InfravisionTutStep::AimAtTarget:
            // Every hint of this lesson uses number 0, so each step's hint takes the place of the
            // one before and no Hide is needed between them.
            Place(0, 3, "tutorial_6", true, Side::Left, NoArrow());
            break;
        case InfravisionTutStep::TouchZoomButton:
            // What this step switches off comes back in two places: aim in TurnOnInfravision, and
            // the weapon's time manipulations, running time and normal rotation in
            // InfravisionTutorialDone. A new switch here needs its counterpart there.
            if (weapon != nullptr) weapon->DisableTimeManipulations();
            HoldTimeForPopup();
            TimeManager::FreezeTime();
            if (look != nullptr) {
                look->ForceQteRotation();
                look->DisableAim();
            }
            TutorialEnableButton(kZoomButton);
            Place(0, 1, "tutorial_9", true, Side::Right, AtRightAnchor(0, Direction::Right, 1.0f, 0.1f));
            break;
        case InfravisionTutStep::TurnOnInfravision:
            // The target has been found, so detections no longer matter to the lesson.
            EnemyDetect::onDetected.Remove(*this, &GameGUI::InfraTutOnDetected);
            Report("tutorial.triggered.life_detection.zoom_tap");
            if (look != nullptr) look->EnableAim();
            // Zoom is locked again as infravision opens, which keeps a single next action
            // available to the player, besides element 9.
            TutorialDisableButton(kZoomButton);
            TutorialEnableButton(kInfravisionButton);
            SetEnableForTutorial(kInfravisionButton);
            SetEnableForTutorial(kAlwaysUsable);
            Place(0, 5, "tutorial_9", true, Side::Right,
                  Offset(Pointing(Direction::Bottom, 1.2f, 0.05f), {0.3f, -0.13f, 0}));
            break;
        case InfravisionTutStep::InfravisionTutorialDone:
            // Has to come before the UnFreezeTime call further down, as in ResumeAfterLesson.
            AllowUnfreeze();
            if (look != nullptr) {
                // Removed and added again for the same reason as the detection handler: repeating
                // the step must not subscribe it twice.
                Weapon::PostShoot.Remove(*look, &FPSController::ResetAimArea);
                Weapon::PostShoot.Add(*look, &FPSController::ResetAimArea);
            }
            Report("tutorial.triggered.life_detection.life_detection_tap");
            if (weapon != nullptr) weapon->EnableTimeManipulations();
            TimeManager::UnFreezeTime();
            if (look != nullptr) look->DisableQteRotation();
            GameController::inGameControlActive = true;
            if (look != nullptr) look->EnableAim();
            // Takes back the tutorial unlock given in TurnOnInfravision before the HUD's buttons
            // are enabled as a whole.
            SetDisableForTutorial(kInfravisionButton);
            EnableGameGUIButtons();
            Place(0, 3, "tutorial_27", true, Side::Left, NoArrow());
            TutorialManager::TutorialEventCompleted(TutorialEvent::InfraTutorialComplete);
            break;
        case InfravisionTutStep::InfravisionTutorialComplete:
            // The game was already given back in the step before, so all that remains is to save.
            TutorialManager::Save(false);
            break;
        default:
            break;
    }
}

// Detection events may arrive at other times than the aiming step. The test lets only one that
// arrives during AimAtTarget move the lesson on, so a repeat cannot restart the zoom step.
void GameGUI::InfraTutOnDetected() {
    if (TutorialManager::infravisionStep != InfravisionTutStep::AimAtTarget) return;
    Report("tutorial.triggered.life_detection.aim_target");
    TutorialManager::ChangeInfravisionStep(InfravisionTutStep::TouchZoomButton);
}

// Goes back to aiming only while the zoom button is being asked for. Once infravision is the next
// action, losing the target no longer changes the step.
void GameGUI::InfraTutOnFocusLost() {
    if (TutorialManager::infravisionStep == InfravisionTutStep::TouchZoomButton)
        TutorialManager::ChangeInfravisionStep(InfravisionTutStep::AimAtTarget);
}

// --- QTE ---

namespace {
// A popup at the end of the QTE lesson; either way out completes it.
void QTEEndPopup(std::string_view textID) {
    HoldTimeForPopup();
    GameGUI::CreateInfoPopup(
        "", textID, "button_ok",
        [] {
            // The lesson is completed before time is released, in both ways out.
            TutorialManager::ChangeQTEStep(QTETutStep::QTETutorialComplete);
            PopupHelper::QuickClosePopup();
            TimeManager::UnFreezeTime();
        },
        [] {
            TutorialManager::ChangeQTEStep(QTETutStep::QTETutorialComplete);
            TimeManager::UnFreezeTime();
        });
}
}  // namespace

void GameGUI::QTETutorialChanged(QTETutStep step) {
    // A QTE the player can no longer win teaches nothing.
    const QTEManager* qte = QTEManager::instance.Get();
    // The test covers every step, completion included. An absent manager does not block the
    // lesson.
    if (qte != nullptr && !qte->QtePossibleToWin()) return;
    switch (step) {
        case QTETutStep::ShowInfoPopup:
            // Unlike the other lessons' popups, this one requests no step when it is left; it only
            // lets time run again.
            HoldTimeForPopup();
            CreateInfoPopup(
                "", "tutorial_30", "button_ok",
                [] {
                    PopupHelper::QuickClosePopup();
                    TimeManager::UnFreezeTime();
                },
                [] { TimeManager::UnFreezeTime(); });
            break;
        case QTETutStep::TapPhase:
            Place(4, 5, "tutorial_31", true, Side::Right, NoArrow());
            break;
        // Uses the same hint number and placement as TapPhase, so the player sees the wording
        // change in place. Either ending then hides hint 4.
        case QTETutStep::TapPhaseDontStop:
            Place(4, 5, "tutorial_37", true, Side::Right, NoArrow());
            break;
        case QTETutStep::QTEWellDone:
            Hide(4);
            QTEEndPopup("tutorial_36");
            break;
        // Too little damage still leads to QTETutorialComplete, just as a win does; only the
        // popup's text differs.
        case QTETutStep::QTENotEnoughDamage:
            Hide(4);
            QTEEndPopup("tutorial_40");
            break;
        case QTETutStep::QTETutorialComplete:
            TutorialManager::TutorialEventCompleted(TutorialEvent::QTETut);
            break;
        default:
            break;
    }
}

// --- item hint animations ---

void GameGUI::EnableRechargerAnim() {
    if (ItemUsageTutorial* hint = rechargerFake.Get()) hint->Enable();
}

// Schedules EnableRechargerAnim by name, 2 seconds from now. Renaming that method means changing
// this string and the one in DisableRechargerAnim.
void GameGUI::RestartRechargerTutAnim() {
    Invoke("EnableRechargerAnim", kHintAnimRestartSeconds);
}

void GameGUI::DisableRechargerAnim() {
    // Cancelled first, because a restart still waiting would switch the hint on again up to 2
    // seconds after it was disabled.
    CancelInvoke("EnableRechargerAnim");
    if (ItemUsageTutorial* hint = rechargerFake.Get()) hint->Disable();
}

void GameGUI::EnableBoostAnim() {
    if (ItemUsageTutorial* hint = crystalBulletFake.Get()) hint->Enable();
}

// Works as the recharger's restart does, with its own method name, so the two hints can be
// scheduled and cancelled independently.
void GameGUI::RestartBoostTutAnim() {
    Invoke("EnableBoostAnim", kHintAnimRestartSeconds);
}

void GameGUI::DisableBoostAnim() {
    // Drops a pending restart for the same reason as in DisableRechargerAnim.
    CancelInvoke("EnableBoostAnim");
    if (ItemUsageTutorial* hint = crystalBulletFake.Get()) hint->Disable();
}
