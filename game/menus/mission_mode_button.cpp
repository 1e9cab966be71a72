/*
 * Draws one mode button from the values its handler keeps, and passes clicks and gamepad presses
 * back to that handler. Each frame the handler's values and counters are compared with the copy in
 * `shown`, and only differences reach the renderers, sounds and animations. Activation clears
 * lookApplied, so the first pass writes the whole look. The button also tells the handler whether
 * its animator is ready, and advances the glow.
 */
#include "game/menus/mission_mode_button.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/data/string_label.h"
#include "game/fx/sound_manager.h"
#include "game/menus/mission_page_stats.h"
#include "game/menus/mission_selection_controller.h"
#include "game/player/hud/gui_element_menu_btn.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/bar_mask_new.h"

namespace {

using Icon = MissionModeHandler::Icon;
using Background = MissionModeHandler::Background;
// DeclareMethods and Invoke must use the same name, so both take it from here.
constexpr const char* kRetryMethod = "TryFadeOutAgain";

}  // namespace

// The state belongs to the page and is looked up by mode at each call, so it outlasts this
// object's deactivation.
MissionModeHandler& MissionModeButton::handler() const {
    return MissionSelectionController::Button(mode);
}

// ---- engine callbacks ----

void MissionModeButton::OnActivated() {
    MissionModeHandler& state = handler();
    state.comingSoonShown = false;
    if (auto* cover = comingSoon.Get()) cover->SetActive(false);
    FlowManager::RegisterItem(*this);
    // Shown again at the play step, the tutorial goes back to choosing the mode.
    if (state.playModeStep != TutorialStep::NotStarted && TutorialManager::step == state.playModeStep)
        TutorialManager::ChangeStep(state.chooseStep);
    ShowName();
    // Forgets what was drawn, so the ApplyLook below writes every value instead of only the
    // differences.
    lookApplied = false;
    ApplyLook();
}

// Undoes the registration made on activation. The light is put out here because Glow no longer
// runs; it lights it again after the next activation if needed.
void MissionModeButton::OnDeactivated() {
    FlowManager::DeregisterItem(*this);
    if (auto* light = selectLight.Get()) light->SetEnabled(false);
}

// The delayed call finds its method by name in this table, so the entry must stay while
// PlayNewFades uses Invoke.
void MissionModeButton::DeclareMethods(engine::MethodTable& table) const {
    AbstractButton::DeclareMethods(table);
    table.Add(kRetryMethod, &MissionModeButton::TryFadeOutAgain);
}

// ApplyLook goes first, so a new status icon has its sprite before PlayNewFades starts its fade.
void MissionModeButton::FrameUpdate() {
    ApplyLook();
    PlayNewFades();
    Glow();
    SwitchMenuButton();
    ShowProgress();
}

// ---- touch and focus ----

bool MissionModeButton::CanClick() noexcept {
    // PlayLevel raises the animation counter, so this also blocks presses between a launch press
    // and the start of its checks.
    return Global::inputEnabled && Global::animationCounter() < 1 && PopupHelper::popupAnimationCounter() < 1;
}

void MissionModeButton::OnClick(engine::Vector2 /*position*/) {
    if (CanClick()) handler().Pressed();
}

// A refused press returns false; an accepted one returns canDeselect, whatever the handler made of
// it.
bool MissionModeButton::Accept() {
    if (!CanClick()) return false;
    handler().Pressed();
    return canDeselect;
}

// Any open popup takes the focus away from the button. Otherwise the answer follows the menu
// button's collider, and a missing button or collider means no focus.
bool MissionModeButton::IsInteractable() {
    if (PopupHelper::AnyPopupIsActive()) return false;
    const GUIElementMenuBtn* menuButton = modeBtn.Get();
    const engine::Collider2D* collider = menuButton != nullptr ? menuButton->btnCollider.Get() : nullptr;
    return collider != nullptr && collider->enabled();
}

engine::Vector2 MissionModeButton::GetFlowPos() {
    const engine::Vector3 at = transform().position() + selectionOffset;
    return {at.x, at.y};
}

std::string MissionModeButton::ToString() const {
    return "[MISSION MODE HANDLER] " + TransformExtensions::GetFullPath(transform());
}

// ---- the look ----

void MissionModeButton::ShowName() {
    // Runs on activation only, so the name reflects the tutorial lock as it stood then.
    StringLabel* label = modeNameLabel.Get();
    if (label == nullptr) return;
    if (handler().IsTutorialLocked()) {
        label->UpdateText("?");
    } else {
        label->RefreshWithId(modeTextId);
    }
}

void MissionModeButton::ApplyLook() {
    const MissionModeHandler& state = handler();
    if (auto* cover = comingSoon.Get();
        cover != nullptr && (!lookApplied || shown.comingSoon != state.comingSoonShown))
        cover->SetActive(state.comingSoonShown);
    if (auto* icon = modeLock.Get()) {
        if (!lookApplied || shown.icon != state.icon) {
            // Icon::None selects no data, so the renderer keeps its last sprite; whether it is
            // visible is decided separately by iconEnabled.
            const SpriteData* data = state.icon == Icon::Lock        ? &lockData
                                     : state.icon == Icon::Completed ? &completedData
                                     : state.icon == Icon::DailyLock ? &dailyLockData
                                                                     : nullptr;
            if (data != nullptr) {
                // Clears any tint or transparency left on the renderer before the new sprite is
                // set.
                icon->color = engine::Color::white();
                data->SetSpriteWithoutActivate(*icon);
            }
        }
        if (!lookApplied || shown.iconEnabled != state.iconEnabled) icon->SetEnabled(state.iconEnabled);
    }
    if (auto* bg = modeBG.Get()) {
        if (!lookApplied || shown.background != state.background) {
            const std::shared_ptr<engine::Sprite>& sprite =
                state.background == Background::Completed        ? missionModeBGSprite
                : state.background == Background::TutorialLocked ? tutorialLockedSprite
                                                                 : thisModeNormalBG;
            // Without a sprite set for this background the present one stays.
            if (sprite) bg->SetSprite(sprite);
        }
        if (!lookApplied || shown.backgroundScale != state.backgroundScale) {
            const float scale = state.backgroundScale;
            bg->transform().SetLocalScale({scale, scale, scale});
        }
    }
    shown.comingSoon = state.comingSoonShown;
    shown.icon = state.icon;
    shown.iconEnabled = state.iconEnabled;
    shown.background = state.background;
    shown.backgroundScale = state.backgroundScale;
    // On a full pass the counters are only caught up, so animations requested before activation
    // are not replayed. If the handler stands at 4 fades, the fifth is the first to play.
    if (!lookApplied) {
        shown.fades = state.fadeCount;
        shown.clicks = state.clickAnimations;
    }
    lookApplied = true;
}

// The handler counts the animations it asks for; each new one plays once here.
void MissionModeButton::PlayNewFades() {
    MissionModeHandler& state = handler();
    if (AnimationHelper* helper = lockAnimHelper.Get()) {
        // The handler has no access to the animator, so it learns here whether fades can play and
        // holds them back until they can.
        state.animatorReady = helper->isActiveAndEnabled();
        // Several requests between two frames play as one: going from 3 to 5 starts only the last
        // clip.
        if (state.fadeCount != shown.fades && !state.lastFade.empty())
            StartRoutine(helper->PlayAnimationDelayed(state.lastFade, 0));
    }
    shown.fades = state.fadeCount;
    // The request stays set until the delayed call runs, so retryScheduled keeps each frame from
    // adding another call.
    if (state.retryPending && !retryScheduled) {
        retryScheduled = true;
        Invoke(kRetryMethod, kRetrySeconds);
    }
    if (state.clickAnimations != shown.clicks) {
        shown.clicks = state.clickAnimations;
        SoundManager::PlayGameModeChangeSound();
        if (auto* clip = btnAnim.Get()) clip->Play(kClickClip);
    }
}

void MissionModeButton::TryFadeOutAgain() {
    // Lowered first, so a later request can schedule a new call.
    retryScheduled = false;
    handler().TryFadeOutAgain();
}

void MissionModeButton::Glow() {
    MissionModeHandler& state = handler();
    // Must be read before shown.selected is updated, or the start of a selection would go
    // unnoticed and the particles would not play.
    const bool startsNow = state.selected && !shown.selected;
    shown.selected = state.selected;
    state.PulseStep(engine::Time::deltaTime());
    if (auto* system = particles.Get()) {
        if (startsNow) {
            system->gameObject().SetActive(true);
            system->Play();
        } else if (!state.selected && system->gameObject().activeSelf()) {
            system->gameObject().SetActive(false);
        }
    }
    engine::SpriteRenderer* light = selectLight.Get();
    if (light == nullptr) return;
    // After deselection the light stays on until the falling alpha reaches 0, so the glow fades
    // instead of cutting off.
    const bool lit = state.selected || state.glowAlpha > 0;
    if (light->enabled() != lit) light->SetEnabled(lit);
    light->color = engine::Color{lightColor.r, lightColor.g, lightColor.b, state.glowAlpha};
}

void MissionModeButton::SwitchMenuButton() {
    const bool on = handler().buttonOn;
    // EnableButton is called only when the handler's value flips.
    if (on == shown.buttonOn) return;
    shown.buttonOn = on;
    if (GUIElementMenuBtn* menuButton = modeBtn.Get()) menuButton->EnableButton(on);
}

// The main contracts, the bosses and the daily hunt show their progress; the
// sixth tier's cover empties it.
void MissionModeButton::ShowProgress() {
    // The freelance modes have no bar and stop at the null test.
    const ModeBar* bar = mode == MissionModes::Mission        ? &MissionPageStats::missionBar
                         : mode == MissionModes::Boss         ? &MissionPageStats::bossBar
                         : mode == MissionModes::DailyHunting ? &MissionPageStats::dailyBar
                                                              : nullptr;
    if (bar == nullptr) return;
    static const ModeBar kEmpty{};
    const ModeBar& shownBar = handler().comingSoonShown ? kEmpty : *bar;
    if (shownBar.text != shownProgress) {
        shownProgress = shownBar.text;
        if (StringLabel* label = modeProgressText.Get()) label->UpdateText(shownProgress);
    }
    // shownFill starts at -1, so even a first fill of 0 counts as a change and is drawn.
    if (shownBar.fill != shownFill) {
        shownFill = shownBar.fill;
        if (BarMaskNew* mask = progressBarMask.Get()) mask->ScaleBar(shownFill, -1);
    }
}
