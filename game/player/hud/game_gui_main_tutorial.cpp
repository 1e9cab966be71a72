// The HUD's side of the main tutorial: what each main step shows, dims and
// unlocks, the zoom, aim and shoot lessons of the first mission that move the
// steps on themselves, the move lesson's operations for the scene, and the
// lesson popups.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/time.h"
#include "game/core/constants.h"
#include "game/core/hashtable.h"
#include "game/data/string_data.h"
#include "game/data/string_manager.h"
#include "game/economy/special_offer_manager.h"
#include "game/enemy/enemy_detect.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/hud_tutorial_hints.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"

using namespace hud_hints;

namespace {

constexpr int kZoomButton = 5;
constexpr int kShootButton = 6;
constexpr int kZoomKnob = 10;
constexpr float kLessonSeconds = 10;   // a zoom or move lesson not done by then starts again
constexpr float kKnobLessonSum = 300;  // knob movement that counts as a full zoom
constexpr float kHintFadeSeconds = 5;  // in-game hints about the objective fade out after this
constexpr int kInfoLayout = 18;
constexpr int kExitLayout = 14;

// The weapon's zoom knob, whose movement the zoom lesson listens to; none
// before the gun is in.
ZoomKnob* ZoomKnobEvent() {
    Weapon* weapon = Weapon::instance.Get();
    return weapon != nullptr ? weapon->zoomController.Get() : nullptr;
}

// The result can be null, so each use in this code tests it first. The Place and Hide calls are
// made either way.
TutorialElementsHolder* Holder() {
    return TutorialElementsHolder::Instance();
}

// The objective hints' arrows: animated in, a short way below or above the hint.
Arrow ObjectiveArrow(Direction direction, float offsetY) {
    return Offset(Pointing(direction, 1.0f, 0.06f, true), {0, offsetY, 0});
}

// An in-game hint about the mission's rules that fades out by itself.
void FadingHint(int position, std::string_view textID) {
    // Fading hints share element 4, apart from the elements 0 to 2 that the step and move hints
    // use, so the delayed fade does not touch those. A later fading hint takes over the same
    // element.
    Place(4, position, textID, true, Side::Left, ObjectiveArrow(Direction::Top, 0.12f));
    if (TutorialElementsHolder* holder = Holder()) holder->DelayedFadeOut(4, kHintFadeSeconds);
}

// A freelance lesson's popup; `next` is the step its actions move on to, if any.
void FreelanceInfoPopup(std::string_view textID, std::string eventName, std::optional<TutorialStep> next) {
    // The time held here is released in the callbacks, so both of them must end with UnFreezeTime.
    // They run after this function has returned, which is why the event name and the next step are
    // captured by value.
    HoldTimeForPopup();
    auto onClose = [eventName, next] {
        GameGUI::CloseAndSendEvent(eventName);
        if (next) TutorialManager::ChangeStep(*next);
        PopupHelper::QuickClosePopup();
        TimeManager::UnFreezeTime();
    };
    auto onOk = [eventName, next] {
        if (next) TutorialManager::ChangeStep(*next);
        Report(eventName);
        TimeManager::UnFreezeTime();
    };
    GameGUI::CreateInfoPopup("", textID, "button_ok", onClose, onOk);
}

}  // namespace

// --- subscriptions ---

void GameGUI::SubscribeTutorials() {
    // The two groups have separate flags because the triggered lessons can still be open when the
    // main tutorial is done; then just the second group is attached.
    if (TutorialManager::IsAllDone()) return;
    // A restarted mission sets the HUD up again; the handlers stay attached once.
    if (!mainTutorialSubscribed && !TutorialManager::IsMainDone()) {
        TutorialManager::StepChangedEvent.Add(*this, &GameGUI::TutorialStepChanged);
        mainTutorialSubscribed = true;
    }
    if (!triggeredTutorialsSubscribed) {
        TutorialManager::RechargerStepChangedEvent.Add(*this, &GameGUI::RechargerTutorialChanged);
        TutorialManager::InfravisionStepChangedEvent.Add(*this, &GameGUI::InfravisionTutorialChanged);
        TutorialManager::QTEStepChangedEvent.Add(*this, &GameGUI::QTETutorialChanged);
        TutorialManager::BoostStepChangedEvent.Add(*this, &GameGUI::BoostTutorialChanged);
        triggeredTutorialsSubscribed = true;
    }
}

void GameGUI::UnsubscribeTutorials() {
    // The flags decide what comes off, not the tutorial's progress, so handlers attached before
    // the tutorial was completed are still removed. Clearing the flags afterwards lets
    // SubscribeTutorials attach them again.
    if (mainTutorialSubscribed)
        TutorialManager::StepChangedEvent.Remove(*this, &GameGUI::TutorialStepChanged);
    if (triggeredTutorialsSubscribed) {
        TutorialManager::RechargerStepChangedEvent.Remove(*this, &GameGUI::RechargerTutorialChanged);
        TutorialManager::InfravisionStepChangedEvent.Remove(*this, &GameGUI::InfravisionTutorialChanged);
        TutorialManager::QTEStepChangedEvent.Remove(*this, &GameGUI::QTETutorialChanged);
        TutorialManager::BoostStepChangedEvent.Remove(*this, &GameGUI::BoostTutorialChanged);
    }
    mainTutorialSubscribed = false;
    triggeredTutorialsSubscribed = false;
}

// --- main steps ---

void GameGUI::TutorialStepChanged(TutorialStep step) {
    // Steps can repeat: a zoom lesson that runs out of time returns to TouchZoomKnob, and a lost
    // target returns to AimAtTarget. A case therefore has to set up what its step needs without
    // counting on which step came before. Steps with no case, such as TouchMoveButtons or
    // GoToMainMenu, change nothing here.
    TutorialElementsHolder* holder = Holder();
    switch (step) {
        case TutorialStep::TouchZoomBtn:
            if (holder != nullptr) {
                holder->HideZoomBlend();
                holder->HideAllElements();
            }
            // Shown, enabled and held by the tutorial, whatever it was before.
            TutorialEnableButton(kZoomButton);
            TutorialDisableButton(kZoomButton);
            TutorialEnableButton(kZoomButton);
            Place(0, 1, "tutorial_2", true, Side::Right, AtRightAnchor(0, Direction::Right, 1.0f, 0.06f));
            break;
        case TutorialStep::TouchZoomKnob:
            // Each try starts from an empty sum. The first knob movement after this just moves the
            // step on in ZoomKnobTut and is not added.
            zoomVal = 0;
            TutorialEnableButton(kZoomKnob);
            // One listener: the knob holds a single handler, replaced when the step repeats.
            if (ZoomKnob* knob = ZoomKnobEvent()) {
                // The knob gets a reference to look up on each call instead of a bare pointer to
                // the HUD, so a movement that arrives when the HUD is no longer there does
                // nothing.
                knob->onValueChange = [gui = engine::Ref<GameGUI>(*this)](float value) {
                    if (GameGUI* listener = gui.Get()) listener->ZoomValueChanged(value);
                };
            }
            Place(0, 2, "tutorial_3", false, Side::Right, AtRightAnchor(0, Direction::Right, 1.0f, 0.1f));
            if (holder != nullptr) holder->ShowZoomBlend();
            break;
        case TutorialStep::ZoomIn:
            Report("tutorial.gameplay_basics.step04_zoom_tap");
            // Both zoom lessons keep their wait in this one member. Stopping the old wait first
            // leaves a single timer running; two at once could each change the step, the older one
            // with time already used up.
            StopRoutine(zoomLessonWait);
            zoomLessonWait = StartRoutine(WaitForZoomIn());
            Place(0, 12, "tutorial_4", false, Side::Right,
                  Dragging(Offset(Pointing(Direction::Top, 1.2f, 0.7f), {0.6f, -0.7f, 0})));
            break;
        case TutorialStep::ZoomOut:
            // Zooming in leaves a positive sum. Starting from 300, the player would have to turn
            // the knob by 600 to reach -300, instead of by 300.
            zoomVal = 0;
            StopRoutine(zoomLessonWait);
            zoomLessonWait = StartRoutine(WaitForZoomOut());
            Place(0, 13, "tutorial_35", false, Side::Right,
                  Dragging(Offset(Pointing(Direction::Bottom, 1.2f, 0.7f), {0.6f, 0.7f, 0})));
            break;
        case TutorialStep::TouchToAim:
            if (holder != nullptr) {
                holder->HideZoomBlend();
                holder->ShowAimBlend();
            }
            // The zoom lesson is over, so the knob stops calling ZoomValueChanged. TouchZoomKnob
            // attaches the handler again if that step ever returns.
            if (ZoomKnob* knob = ZoomKnobEvent()) knob->onValueChange = nullptr;
            TutorialDisableButton(kZoomButton);
            Place(0, 3, "tutorial_5", true, Side::Left, NoArrow());
            break;
        case TutorialStep::AimAtTarget:
            // Shooting stays locked until MainTutOnDetected moves the step to ShootAndKill. Losing
            // the target comes back through this case and locks it again.
            TutorialDisableButton(kShootButton);
            Place(0, 3, "tutorial_6", true, Side::Left, NoArrow());
            break;
        case TutorialStep::ShootAndKill:
            if (holder != nullptr) holder->HideAimBlend();
            // Undoes the locks of the two aim steps: TouchToAim disabled the zoom button and
            // AimAtTarget the shoot button. If the target is lost after this, just the shoot
            // button is locked again.
            TutorialEnableButton(kShootButton);
            TutorialEnableButton(kZoomButton);
            Place(0, 14, "tutorial_7", true, Side::Right, AtRightAnchor(0, Direction::Right, 1.0f, 0.06f));
            break;
        case TutorialStep::ShowMissionObjective:
            // Shown over the loading screen; without one they stay under the holder.
            Place(0, 17, "tutorial_11", false, Side::Right, ObjectiveArrow(Direction::Bottom, -0.12f));
            Place(1, 18, "", false, Side::Right, ObjectiveArrow(Direction::Bottom, -0.12f));
            // This text needs the two colours filled in, so Place gets an empty ID above and the
            // finished string is set afterwards.
            if (holder != nullptr)
                holder->SetText(
                    1, *StringManager::GetData("tutorial_38", {std::string(Constants::preyColor),
                                                               std::string(Constants::hunterColor)}));
            break;
        case TutorialStep::ShowMissionObjectiveIngame:
            // These are the two hints that ShowMissionObjective placed; they go before the in-game
            // hint appears in element 4.
            Hide(0);
            Hide(1);
            FadingHint(19, "tutorial_39");
            break;
        case TutorialStep::ReadFreelance1Info:
            // Either way out of this popup leads to ShowFreelanceTimer, which shows the same text
            // again as a fading hint. The second freelance popup passes no next step, so its
            // actions leave the step as it is.
            FreelanceInfoPopup("tutorial_14", "tutorial.gameplay_gamemodes.step26_prey_hunting_popup_tap",
                               TutorialStep::ShowFreelanceTimer);
            break;
        case TutorialStep::ShowFreelanceTimer:
            FadingHint(20, "tutorial_14");
            break;
        case TutorialStep::ReadFreelance2Info:
            FreelanceInfoPopup("tutorial_15", "tutorial.gameplay_gamemodes.step31_predator_hunting_popup_tap",
                               std::nullopt);
            break;
        case TutorialStep::ReadBossInfo:
            FadingHint(20, "tutorial_16");
            break;
        case TutorialStep::CompletedBoss:
            SpecialOfferManager::TryActivateStarterPack();
            break;
        default:
            break;
    }
}

// --- zoom lesson ---

void GameGUI::ZoomValueChanged(float val) {
    ZoomKnobTut(val);
}

void GameGUI::ZoomKnobTut(float val) {
    // The first movement only shows that the knob was found, so it picks the lesson and returns.
    // zoomInCompleted is set by WaitForZoomIn; after a zoom-out that ran out of time it leads
    // straight back to ZoomOut, so the player does not repeat the zoom-in.
    if (TutorialManager::CurrentStep(TutorialStep::TouchZoomKnob)) {
        TutorialManager::ChangeStep(TutorialManager::zoomInCompleted ? TutorialStep::ZoomOut
                                                                     : TutorialStep::ZoomIn);
        return;
    }
    // A movement the wrong way starts the sum again.
    const bool zoomingOut = TutorialManager::CurrentStep(TutorialStep::ZoomOut);
    const bool wrongWay = zoomingOut ? val > 0 : val < 0;
    zoomVal = wrongWay ? 0 : zoomVal + val;
}

namespace {
// The weapon's zoom is not yet the lesson's goal (no weapon: never reached).
bool ZoomDiffersFrom(bool toMax) {
    const Weapon* weapon = Weapon::instance.Get();
    if (weapon == nullptr) return true;
    // The comparison is exact, so a zoom just short of the limit still counts as different. The
    // summed knob movement in the wait loops is the other way to pass.
    const float goal = toMax ? static_cast<float>(weapon->gun.maxZoom) : weapon->minimalZoom;
    return weapon->CurrentZoom() != goal;
}
}  // namespace

engine::Routine GameGUI::WaitForZoomIn() {
    float timer = 0;
    // The wait ends at full zoom, at a knob sum of 300 or after 10 seconds, whichever comes first.
    // A weapon already at its maximum skips the loop and passes at once. zoomVal is filled by
    // ZoomKnobTut while this routine sleeps between frames.
    while (ZoomDiffersFrom(true) && zoomVal < kKnobLessonSum && timer < kLessonSeconds) {
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
    }
    // The timer alone decides the result, so a goal reached in the very frame that brings it to 10
    // seconds counts as a time-out.
    if (timer < kLessonSeconds) {
        // Set before the step changes, so the flag already holds if the zoom-out lesson later
        // fails and the knob step has to choose where to go on.
        TutorialManager::zoomInCompleted = true;
        TutorialManager::ChangeStep(TutorialStep::ZoomOut);
    } else {
        TutorialManager::ChangeStep(TutorialStep::TouchZoomKnob);
    }
}

engine::Routine GameGUI::WaitForZoomOut() {
    float timer = 0;
    // The mirror of WaitForZoomIn: the goal is the minimal zoom or a sum of -300. A time-out goes
    // back to TouchZoomKnob, and the next knob movement starts the zoom-out again.
    while (ZoomDiffersFrom(false) && zoomVal > -kKnobLessonSum && timer < kLessonSeconds) {
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
    }
    TutorialManager::ChangeStep(timer < kLessonSeconds ? TutorialStep::TouchToAim
                                                       : TutorialStep::TouchZoomKnob);
}

// --- aim and shoot lesson ---

void GameGUI::TutorialAimAtTarget() {
    // Works on the current HUD instance, which is also the object the handlers are bound to; with
    // no HUD the step stays unchanged.
    GameGUI* hud = instance.Get();
    if (hud == nullptr) return;
    if (EnemyDetect* detect = hud->enemyDetect.Get()) detect->detected = false;
    // Attached once, however often the aim lesson starts.
    EnemyDetect::onDetected.Remove(*hud, &GameGUI::MainTutOnDetected);
    EnemyDetect::onFocusLost.Remove(*hud, &GameGUI::MainTutOnFocusLost);
    EnemyDetect::onDetected.Add(*hud, &GameGUI::MainTutOnDetected);
    EnemyDetect::onFocusLost.Add(*hud, &GameGUI::MainTutOnFocusLost);
    Report("tutorial.gameplay_basics.step08_aim_tap");
    Report("tutorial.gameplay_basics.step09_aim_swipe");
    // The handlers are in place before the step changes, so a detection that follows directly
    // finds its listener. One that came earlier would be ignored, as MainTutOnDetected reacts in
    // AimAtTarget alone.
    TutorialManager::ChangeStep(TutorialStep::AimAtTarget);
}

void GameGUI::MainTutOnDetected() {
    // Together with MainTutOnFocusLost this forms a loop: a detected target moves AimAtTarget to
    // ShootAndKill, and losing it moves back. The step tests keep both handlers idle in the other
    // steps, whatever the detector raises.
    if (!TutorialManager::CurrentStep(TutorialStep::AimAtTarget)) return;
    Report("tutorial.gameplay_basics.step10_aim_target");
    TutorialManager::ChangeStep(TutorialStep::ShootAndKill);
}

void GameGUI::MainTutOnFocusLost() {
    if (TutorialManager::CurrentStep(TutorialStep::ShootAndKill))
        TutorialManager::ChangeStep(TutorialStep::AimAtTarget);
}

void GameGUI::TutorialGoToMenu() {
    // Ends the loop between aiming and shooting. With the handlers off, later detections no longer
    // reach this HUD until TutorialAimAtTarget attaches them again.
    EnemyDetect::onDetected.Remove(*this, &GameGUI::MainTutOnDetected);
    EnemyDetect::onFocusLost.Remove(*this, &GameGUI::MainTutOnFocusLost);
    Report("tutorial.gameplay_basics.step11_shoot_tap");
    TutorialManager::ChangeStep(TutorialStep::GoToMainMenu);
}

void GameGUI::SetGoToMenuCloud() {
    // Moves the step alone, without the report and the handler removal that TutorialGoToMenu does.
    TutorialManager::ChangeStep(TutorialStep::GoToMainMenu);
}

void GameGUI::ShowTutorialExitPopup() {
    // Ordinary HUD buttons refuse presses while this is off; a button unlocked for the tutorial
    // still answers, since its CanClick accepts the unlock instead.
    GameController::inGameControlActive = false;
    Hashtable entries;
    // The lists are matched by position: action 0 belongs to the quit text and action 1 to the
    // continue text, so a change in order must be made in both. The preferences are saved before
    // quitting, so they are written before the application starts to close.
    entries["BtnAction"] = std::vector<PopupButtonAction>{[] {
                                                              engine::Prefs::Save();
                                                              engine::Application::Quit();
                                                          },
                                                          [] { PopupHelper::ClosePopup(); }};
    entries["PopupText"] = std::vector<std::shared_ptr<StringData>>{StringManager::GetData("tutorial_28")};
    entries["ButtonText"] = std::vector<std::shared_ptr<StringData>>{
        StringManager::GetData("button_quit"), StringManager::GetData("button_continue")};
    entries["ButtonActive"] = std::vector<bool>{true, true};
    entries["IapActive"] = false;
    Hashtable overrides;
    overrides["PopupTextPos.0"] = engine::Vector3{0, -0.05f, -0.01f};
    PopupHelper::CreatePopup(kExitLayout, entries, true, &overrides);
}

// --- move lesson ---

void GameGUI::MoveJoystickValueChanged(float val) {
    // A joystick at rest reports 0. Without this return it would fall into the test for val <= 0
    // below and count as a move to the left.
    if (val == 0) return;
    // Unlike the first knob movement in the zoom lesson, this first movement also counts: it
    // changes the step and is then recorded as a direction.
    if (TutorialManager::CurrentStep(TutorialStep::TouchMoveButtons))
        TutorialManager::ChangeStep(TutorialStep::UseMoveButtons);
    if (val <= 0)
        movedLeft = true;
    else
        movedRight = true;
}

engine::Routine GameGUI::WaitForMoveJoystickMove() {
    float timer = 0;
    // Both directions are needed, in either order, within 10 seconds. The flags are not cleared
    // here, so a direction recorded before the wait starts counts too; UseMoveButtons is what
    // clears them.
    while (!(movedLeft && movedRight) && timer < kLessonSeconds) {
        if (movedLeft != movedRight) Report("tutorial.gameplay_basics.step02_move_joystick_1stDirection");
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (timer < kLessonSeconds) {
        TutorialManager::ChangeStep(TutorialStep::TouchZoomBtn);
        Report("tutorial.gameplay_basics.step03_move_joystick_2ndDirection");
    } else {
        // Back to the first move step: the next non-zero joystick value brings UseMoveButtons
        // again through MoveJoystickValueChanged.
        TutorialManager::ChangeStep(TutorialStep::TouchMoveButtons);
    }
}

void GameGUI::UseMoveButtons() {
    Hide(0);
    TutorialElementsHolder* holder = Holder();
    const PlayerMoveController* mover = PlayerMoveController::instance.Get();
    if (holder != nullptr && mover != nullptr && mover->IsMoving()) {
        // The hint of the other direction takes over.
        const int shown = mover->moveRight ? 1 : 2;
        const int hidden = mover->moveRight ? 2 : 1;
        holder->ShowElementBody(hidden);
        holder->HideElement(hidden);
        holder->ShowElementBody(shown);
    }
    // Both directions have to be shown anew from here, so movement made before this point does not
    // complete the lesson.
    movedLeft = false;
    movedRight = false;
}

engine::Routine GameGUI::DelayedTouchMoveButtons() {
    // Waits without a time limit until the left button's anchor exists and is active in the scene,
    // since the hints below are placed against it. The anchor is looked up again each frame
    // because it may appear late.
    for (;;) {
        const engine::Transform* anchor = TutorialPositionersHolder::GetPositionerTr("moveLeftBtn");
        if (anchor != nullptr && anchor->gameObject().activeInHierarchy()) break;
        co_await engine::NextFrame{};
    }
    SetButtonsVisible(true, 1, {3, 4});
    Place(0, 0, "tutorial_0", false, Side::Left, NoArrow());
    Place(1, 11, "tutorial_1", false, Side::Left, AtLeftAnchor(1, Direction::Left, 1.0f, 0.08f),
          TutorialPositionersHolder::GetPositionerTr("moveLeftBtn"));
    Unparent(1);
    Place(2, 15, "tutorial_1", false, Side::Right, AtRightAnchor(2, Direction::Right, 1.0f, 0.08f),
          TutorialPositionersHolder::GetPositionerTr("moveRightBtn"));
    Unparent(2);
    if (TutorialElementsHolder* holder = Holder()) {
        // Both direction hints are placed in advance but their bodies stay hidden, leaving the
        // general hint in element 0. UseMoveButtons later hides that one and shows the body for
        // the direction still to try.
        holder->HideElementBody(1);
        holder->HideElementBody(2);
    }
}

// --- popups ---

void GameGUI::CloseAndSendEvent(std::string_view eventName) {
    GUIController::ClosePopup(true, "", false);
    Report(eventName);
}

void GameGUI::CreateInfoPopup(std::string_view titleID, std::string_view descriptionID,
                              std::string_view buttonTextID, std::function<void()> onClose,
                              std::function<void()> okAction) {
    PopupHelper::CreateInfoPopupInGame(titleID, descriptionID, buttonTextID, std::move(onClose),
                                       std::move(okAction));
}

void GameGUI::CreateInfoPopupWithDescription(const StringData& title, const StringData& description,
                                             std::string_view buttonTextID, std::function<void()> onClose,
                                             std::function<void()> okAction) {
    Hashtable entries;
    // The popup is closed before okAction runs, so a popup that okAction opens is not the one
    // being closed. The test is needed because calling an empty std::function throws.
    entries["BtnAction"] = std::vector<PopupButtonAction>{[okAction = std::move(okAction)] {
        GUIController::ClosePopup(true, "", false);
        if (okAction) okAction();
    }};
    // Title and description arrive by reference, so the popup gets its own copies and does not
    // depend on how long the caller keeps them.
    entries["PopupText"] = std::vector<std::shared_ptr<StringData>>{
        std::make_shared<StringData>(title), std::make_shared<StringData>(description)};
    entries["ButtonText"] = std::vector<std::shared_ptr<StringData>>{StringManager::GetData(buttonTextID)};
    entries["ButtonActive"] = std::vector<bool>{true};
    entries["CloseAction"] = std::move(onClose);
    PopupHelper::CreatePopup(kInfoLayout, entries, true);
}
