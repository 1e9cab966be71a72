/*
 * Turns each change of the main tutorial step into either a further step change or one hint
 * bubble. Create instantiates the controller and subscribes it to StepChangedEvent; from then on
 * TutorialStepChanged asks PassThrough first, and only a step that leads nowhere further reaches
 * ShowHint. ShowHint looks the step up in a constant table and hands the row to the
 * TutorialElementsHolder, which sets up the bubble and its arrow.
 */
#include "game/ui/tutorial/menu_tutorial_controller.h"

#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/static_reset.h"
#include "game/menus/mission_selection_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"

static const StaticReset kReset{"MenuTutorialController", &MenuTutorialController::ResetForTesting};

namespace {

using Page = Global::MenuPages;
using Direction = ArrowAnimator::Direction;
using Side = UIFloatingElement::UIFloatSide;

constexpr const char* kResource = "Tutorial/MenuTutorialController";
constexpr float kSlideInSeconds = 1.0f;
constexpr float kArrowDelaySeconds = 0.2f;
// Element id of the bubble in the ClaimReward row. The two must stay equal, or ShowHint hides the
// wrong bubble at GoToWeaponMenu.
constexpr int kDailyRewardBubble = 3;

struct Hint {
    TutorialStep step;
    std::optional<MissionModes> mode;  // none: unchanged
    // Index into the holder's `element` list. Rows with the same id reuse one bubble, so a new
    // hint replaces the one before: 0 serves every row except ClaimReward, which has 3.
    int elementID;
    int positionID;
    const char* anchor;  // none: the arrow points at the bubble
    const char* textId;
    Page page;
    bool longClips;
    // Seconds between the page check in TutorialElement::Show and the start of the in-clip.
    float inDelay;
    std::optional<Side> adjustedSide;  // none: not adjusted
    Direction direction;
    float maxOscilate;
    float endY;
};

// Lets a row keep the `desiredMode` of an earlier step: after ChooseBossMode has stored Boss,
// PlayBossMode leaves it at Boss.
constexpr std::optional<MissionModes> kUnchanged{};
constexpr std::optional<Side> kNotAdjusted{};

// clang-format off
constexpr Hint kHints[] = {
    {TutorialStep::ClaimReward,            kUnchanged,                     3, 0,  nullptr,               "tutorial_8",  Page::Daily, false, 0,    kNotAdjusted, Direction::Top,    0.1f,  0.13f},
    {TutorialStep::GoToWeaponMenu,         kUnchanged,                     0, 1,  "MenuPlayBtn",         "tutorial_9",  Page::Main,  false, 0.4f, Side::Right,  Direction::Bottom, 0.13f, 0.3f},
    {TutorialStep::BuyFirstGun,            kUnchanged,                     0, 3,  "BuyGunGoldBtn",       "tutorial_10", Page::Gun,   false, 0,    Side::Right,  Direction::Bottom, 0.03f, 0.15f},
    {TutorialStep::GoToMapMenu,            kUnchanged,                     0, 13, "MenuPlayBtn",         "tutorial_9",  Page::Gun,   false, 0,    Side::Right,  Direction::Bottom, 0.13f, 0.3f},
    {TutorialStep::ChooseMainContractMode, MissionModes::Mission,          0, 4,  "MainContractMode",    "tutorial_12", Page::Map,   true,  0.3f, Side::Right,  Direction::Bottom, 0.08f, 0.25f},
    {TutorialStep::MainContractsFails,     MissionModes::Mission,          0, 4,  "MainContractMode",    "tutorial_13", Page::Map,   false, 0,    Side::Right,  Direction::Bottom, 0.08f, 0.25f},
    {TutorialStep::ChooseFreelance1Mode,   MissionModes::FreelancePrey,    0, 5,  "FreelancePreyMode",   "tutorial_12", Page::Map,   true,  0,    Side::Left,   Direction::Bottom, 0.08f, 0.25f},
    {TutorialStep::Freelance1Fails,        MissionModes::FreelancePrey,    0, 5,  "FreelancePreyMode",   "tutorial_13", Page::Map,   true,  0,    Side::Left,   Direction::Bottom, 0.08f, 0.25f},
    {TutorialStep::ChooseFreelance2Mode,   MissionModes::FreelanceHunter,  0, 6,  "FreelanceHunterMode", "tutorial_12", Page::Map,   true,  0,    Side::Left,   Direction::Bottom, 0.08f, 0.25f},
    {TutorialStep::Freelance2Fails,        MissionModes::FreelanceHunter,  0, 6,  "FreelanceHunterMode", "tutorial_13", Page::Map,   true,  0,    Side::Left,   Direction::Bottom, 0.08f, 0.25f},
    {TutorialStep::Choose2ndMainContract,  MissionModes::Mission,          0, 4,  "MainContractMode",    "tutorial_12", Page::Map,   true,  0.3f, Side::Right,  Direction::Bottom, 0.08f, 0.25f},
    {TutorialStep::ChooseBossMode,         MissionModes::Boss,             0, 7,  nullptr,               "tutorial_12", Page::Map,   true,  0,    kNotAdjusted, Direction::Bottom, 0.15f, -0.13f},
    {TutorialStep::BossFails,              MissionModes::Boss,             0, 7,  nullptr,               "tutorial_13", Page::Map,   true,  0,    kNotAdjusted, Direction::Bottom, 0.15f, -0.13f},
    {TutorialStep::ChooseDailyHuntMode,    MissionModes::DailyHunting,     0, 8,  "DailyHuntMode",       "tutorial_12", Page::Map,   true,  0,    Side::Right,  Direction::Bottom, 0.08f, 0.25f},
    {TutorialStep::PlayMainContract,       kUnchanged,                     0, 13, "MissionPagePlay",     "tutorial_9",  Page::Map,   false, 0,    Side::Right,  Direction::Bottom, 0.13f, 0.3f},
    {TutorialStep::PlayFreelance1Mode,     kUnchanged,                     0, 13, "MissionPagePlay",     "tutorial_9",  Page::Map,   false, 0,    Side::Right,  Direction::Bottom, 0.13f, 0.3f},
    {TutorialStep::PlayFreelance2Mode,     kUnchanged,                     0, 13, "MissionPagePlay",     "tutorial_9",  Page::Map,   false, 0,    Side::Right,  Direction::Bottom, 0.13f, 0.3f},
    {TutorialStep::Play2ndMainContract,    kUnchanged,                     0, 13, "MissionPagePlay",     "tutorial_9",  Page::Map,   false, 0,    Side::Right,  Direction::Bottom, 0.13f, 0.3f},
    {TutorialStep::PlayBossMode,           kUnchanged,                     0, 13, "MissionPagePlay",     "tutorial_9",  Page::Map,   false, 0,    Side::Right,  Direction::Bottom, 0.13f, 0.3f},
    {TutorialStep::PlayDailyHuntMode,      kUnchanged,                     0, 13, "MissionPagePlay",     "tutorial_9",  Page::Map,   false, 0,    Side::Right,  Direction::Bottom, 0.13f, 0.3f},
};
// clang-format on

[[nodiscard]] const Hint* FindHint(TutorialStep step) noexcept {
    for (const Hint& hint : kHints) {
        if (hint.step == step) return &hint;
    }
    // A step without a row is no error: ShowHint returns early and leaves the bubble and
    // `desiredMode` as they were.
    return nullptr;
}

}  // namespace

// Can still return null: Create gives up without the resource or its component, and the next call
// tries again.
MenuTutorialController* MenuTutorialController::Instance() {
    if (!instance) Create();
    return instance.Get();
}

void MenuTutorialController::Create() {
    const engine::Template* resource = engine::Resources::LoadTemplate(kResource);
    if (!resource) return;
    MenuTutorialController* controller =
        engine::Instantiate(*resource).GetComponent<MenuTutorialController>();
    if (!controller) return;
    instance = controller;
    // OnRemoved has to name the same object and method to end this subscription. Changes raised
    // before this line do not reach the controller.
    TutorialManager::StepChangedEvent.Add(*controller, &MenuTutorialController::TutorialStepChanged);
}

// Makes the menu's holder the current one and gives its bubbles the menu camera. Call it before
// the first hint with an adjusted side, since that adjustment uses the camera.
void MenuTutorialController::Init() {
    if (auto* holder = elementsHolder.Get()) holder->InitMenu();
}

void MenuTutorialController::OnRemoved() {
    TutorialManager::StepChangedEvent.Remove(*this, &MenuTutorialController::TutorialStepChanged);
}

void MenuTutorialController::TutorialStepChanged(TutorialStep value) {
    // When this returns true, the nested call has already dealt with the step led to, so the outer
    // call must not show anything for the old `value`.
    if (PassThrough(value)) return;
    ShowHint(value);
}

// Steps that only lead on to the next phase raise the change again, so the
// handler runs (nested) for the step they lead to. The step led to is stored
// and saved: otherwise the next start finds the step before and plays the
// hand-over again.
bool MenuTutorialController::PassThrough(TutorialStep value) {
    const std::optional<TutorialStep> next = LeadsTo(value);
    if (!next) return false;
    // The change comes before the save so that the new step is the one stored. For example,
    // CompletedBoss changes to ChooseDailyHuntMode, the nested call sets DailyHunting and puts
    // bubble 0 at position 8, and then the save runs.
    TutorialManager::ChangeStep(*next);
    TutorialManager::Save(true);
    return true;
}

// Gives the step to jump to, or nothing when `value` is not a hand-over. No step returned here is
// itself a case, so a hand-over takes one hop and the nesting ends; a new case must keep it free
// of loops.
std::optional<TutorialStep> MenuTutorialController::LeadsTo(TutorialStep value) {
    switch (value) {
        case TutorialStep::CompletedMainContract:
        case TutorialStep::ReadFreelance1Info:
            return TutorialStep::ChooseFreelance1Mode;
        case TutorialStep::CompletedFreelance1:
        case TutorialStep::ReadFreelance2Info:
            return TutorialStep::ChooseFreelance2Mode;
        case TutorialStep::CompletedFreelance2:
            return TutorialManager::IsEventCompleted(TutorialEvent::Played2ndMainContract)
                       ? TutorialStep::ChooseBossMode
                       : TutorialStep::Choose2ndMainContract;
        case TutorialStep::ReadBossInfo:
            return TutorialStep::ChooseBossMode;
        case TutorialStep::CompletedBoss:
            return TutorialStep::ChooseDailyHuntMode;
        default:
            return std::nullopt;
    }
}

void MenuTutorialController::ShowHint(TutorialStep value) {
    const Hint* hint = FindHint(value);
    TutorialElementsHolder* holder = elementsHolder.Get();
    if (!hint || !holder) return;
    // The reward bubble has an id of its own, so setting up bubble 0 below would not replace it.
    if (value == TutorialStep::GoToWeaponMenu) holder->HideElement(kDailyRewardBubble);
    if (value == TutorialStep::Choose2ndMainContract) MissionSelectionController::Set2ndMissionTutorial();
    if (hint->mode) desiredMode = *hint->mode;

    ArrowAnimator::ArrowSetup arrow(hint->direction, kSlideInSeconds, hint->maxOscilate, true,
                                    kArrowDelaySeconds);
    arrow.holderEndPos = {0, hint->endY, 0};
    if (hint->anchor) {
        // If this yields no transform, `targetTR` stays empty and SetupElement aims the arrow at
        // the bubble, as it does for a row without an anchor.
        arrow.targetTR = TutorialPositionersHolder::GetPositionerTr(hint->anchor);
        if (const engine::Transform* anchor = arrow.targetTR.Get()) {
            const engine::Transform* button = anchor->parent();
            engine::Log("[MenuTutorialController] hint \"" + std::string(hint->textId) + "\" points at \"" +
                        hint->anchor + "\" on \"" + (button != nullptr ? button->gameObject().name() : "") +
                        "\"");
        }
    }
    const char* clipIn = hint->longClips ? "TutorialSlideInUpLong" : "TutorialSlideInUp";
    const char* clipOut = hint->longClips ? "TutorialSlideOutDownLong" : "TutorialSlideOutDown";
    // Side::Left is only a filler: it is passed when the adjust flag is false, and FitToScreen
    // then returns before it reads the side. The final 0 is the out-delay.
    holder->SetElement(hint->positionID, hint->textId, hint->adjustedSide.has_value(),
                       hint->adjustedSide.value_or(Side::Left), UIFloatingElement::UIFloatType::SideFloat,
                       hint->elementID, hint->page, clipIn, clipOut, arrow, hint->inDelay, 0);
}

// Has no co_await, so it does its work in one go; co_return is what makes it a coroutine. Once
// `triggerStep` is done it neither changes nor saves anything, so a control can run it again
// without moving the track back.
engine::Routine MenuTutorialController::DoStep(TutorialStep triggerStep, TutorialStep nextStep, bool save) {
    if (!TutorialManager::StepIsDone(triggerStep)) {
        TutorialManager::ChangeStep(nextStep);
        if (save) TutorialManager::Save(false);
    }
    co_return;
}
