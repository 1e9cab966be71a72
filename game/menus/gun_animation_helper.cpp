/*
 * Shows one gun stat, chosen by `type`, with its value after the next upgrade. TryUpdateStats
 * copies the gun and its successor, turns them into texts, and then either writes the labels at
 * once or launches a slide. ChangeStats does the writing from those stored texts, and is
 * registered by name so that a clip can call it at the right moment of the slide. The remaining
 * registered methods pass clip events on to the upgrade panel and the selection page.
 */
#include "game/menus/gun_animation_helper.h"

#include <algorithm>
#include <sstream>

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/core/method_table.h"
#include "game/core/constants.h"
#include "game/core/routine_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_label.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_upgrade_helper.h"

namespace {

constexpr float kSlideSpeed = 1.3f;

// A float in its shortest round-trip decimal text ("2.5", "3").
std::string DecimalText(float value) {
    std::ostringstream out;
    // Stream output drops trailing zeros, so 3.0 becomes "3" where std::to_string would give
    // "3.000000".
    out << value;
    return out.str();
}

std::string StatText(int type, const Gun& gun) {
    switch (type) {
        case GunAnimationHelper::Power:
            return std::to_string(gun.damage);
        case GunAnimationHelper::Zoom:
            return std::to_string(gun.maxZoom);
        case GunAnimationHelper::LifeDetection:
            return std::to_string(gun.infraVisionTime);
        case GunAnimationHelper::Stability:
            return std::to_string(gun.stability);
        case GunAnimationHelper::Reload:
            return DecimalText(gun.reloadTime);
        case GunAnimationHelper::ClipSize:
            return std::to_string(gun.clipSize);
        default:
            // Unlike the figures above, this is a label id for RefreshWithId, or empty for a gun
            // without water resistance.
            return gun.waterRessistance ? "gunStat_7" : "";
    }
}

}  // namespace

void GunAnimationHelper::OnConstruct() {
    // Only empty references are filled in; those already set are kept.
    if (!anim) anim = GetComponent<engine::Animation>();
    if (!holder && transform().childCount() > 0) holder = &transform().GetChild(0)->gameObject();
}

void GunAnimationHelper::DeclareMethods(engine::MethodTable& table) const {
    AnimationHelper::DeclareMethods(table);
    table.Add("ChangeStats", &GunAnimationHelper::ChangeStats);
    table.Add("SwitchLeftColumnStats", &GunAnimationHelper::SwitchLeftColumnStats);
    table.Add("SwitchMidColumnStats", &GunAnimationHelper::SwitchMidColumnStats);
    table.Add("SwitchRightColumnStats", &GunAnimationHelper::SwitchRightColumnStats);
    table.Add("TryRunNormalUpgradeAnim", &GunAnimationHelper::TryRunNormalUpgradeAnim);
}

void GunAnimationHelper::TryUpdateStats(int currentGunID, bool instantChange) {
    const int records = GameDataHolder::guns.Count();
    // std::clamp needs its lower bound not above its upper one, so an empty table has to leave
    // first.
    if (records < 1) return;
    // With 50 records, id 0 becomes 1 and id 60 becomes 50.
    const int id = std::clamp(currentGunID, 1, records);
    const Gun* current = GameDataHolder::guns.Find(id);
    if (current == nullptr) return;
    gun = *current;
    // After a gun's top level the next record belongs to another group; ShowsNoNext keeps that
    // comparison off the screen.
    const Gun* next = id < records ? GameDataHolder::guns.Find(id + 1) : nullptr;
    nextGun = next != nullptr ? *next : gun;  // the last record is compared with itself
    // The texts must be taken before any path to ChangeStats, which reads nothing but what is
    // stored here.
    TakeTexts();
    if (instantChange) {
        ChangeStats();
        return;
    }
    if (!ShouldRunAnim()) return;
    engine::Animation* player = anim.Get();
    if (player == nullptr || player->State(slideClip) == nullptr) {
        ChangeStats();  // a stat without its slide changes at once
        return;
    }
    slide = PlayAnimationDelayed(slideClip, animationDelay);
    RoutineManager::LaunchRoutine(slide);
}

void GunAnimationHelper::TakeTexts() {
    currentGunStat = StatText(type, gun);
    // Special is a yes-or-no trait, so it has no upgrade value to show.
    nextGunStats = type == Special ? std::string() : StatText(type, nextGun);
    GunUpgradeHelper* panel = upgradeHelper.Get();
    if (panel == nullptr) return;
    // The panel is told the maximum power by the Power stat alone and the underwater icon by
    // Special alone. Without a page, group 0 supplies the maximum.
    if (type == Power) {
        const GunSelectionController* page = controller.Get();
        panel->SetMaxPower(GameDataHolder::GetGunMaxDmg(page != nullptr ? page->selectedGunGroup : 0));
    }
    if (type == Special) panel->SwitchUnderwaterIcon(gun.waterRessistance);
}

bool GunAnimationHelper::ShowsNoNext() const {
    const GunSelectionController* page = controller.Get();
    // Without a selection page the gun counts as not owned, which hides the upgrade value.
    const bool owned = page != nullptr && page->ownedGunLvl >= 1;
    return gun.IsMaximumUpgraded() || !owned || IsStatsSame();
}

void GunAnimationHelper::ChangeStats() {
    if (type != Special) {
        const bool hidden = ShowsNoNext();
        if (engine::SpriteRenderer* marker = arrow.Get()) marker->SetVisible(!hidden);
        // Remembered for ShouldRunAnim, which has to know whether an upgrade value is still on
        // show.
        upgradeStatsVisible = !hidden;
        if (StringLabel* next = nextStats.Get()) {
            if (hidden) {
                next->Clear();
            } else {
                next->UpdateText(nextGunStats);
            }
        }
    }
    StringLabel* current = currentStats.Get();
    if (current == nullptr) return;
    // The flag decides how the text is read: as finished text, or as an id the label looks up. An
    // empty id clears the label instead of being looked up.
    if (!refreshOnChange) {
        current->UpdateText(currentGunStat);
    } else if (currentGunStat.empty()) {
        current->Clear();
    } else {
        current->RefreshWithId(currentGunStat);
    }
}

bool GunAnimationHelper::ShouldRunAnim() const {
    if (type == Special) return false;
    // Equal stats still need a slide while an upgrade value is visible, since ChangeStats has to
    // take it away.
    return !IsStatsSame() || upgradeStatsVisible;
}

engine::Routine GunAnimationHelper::PlayAnimationDelayedWithDirection(std::string clip, float delay,
                                                                      bool isForward) {
    // The clip name is a parameter by value, so the routine owns its copy during the delay; a
    // reference could outlive the caller's string.
    if (delay > 0) co_await engine::WaitSeconds(delay);
    engine::Animation* player = anim.Get();
    if (player == nullptr) co_return;
    engine::AnimationState* state = player->State(clip);
    if (state == nullptr) co_return;
    // Forward starts at 0 and holds the last pose. Backward starts at the clip's end, because a
    // negative speed has nothing left to play from 0. At speed 1.3 a clip of 1.3 s takes 1 s
    // either way.
    if (isForward) {
        state->SetWrapMode(engine::WrapMode::ClampForever);
        state->SetSpeed(kSlideSpeed);
        state->SetTime(0);
    } else {
        state->SetWrapMode(engine::WrapMode::Once);
        state->SetSpeed(-kSlideSpeed);
        state->SetTime(state->length());
    }
    player->Play(clip);
}

// The column switches are forwarded because a clip event reaches the methods registered here, not
// those of the panel.
void GunAnimationHelper::SwitchLeftColumnStats() {
    if (GunUpgradeHelper* panel = upgradeHelper.Get()) panel->SwitchLeftColumnStats();
}

void GunAnimationHelper::SwitchMidColumnStats() {
    if (GunUpgradeHelper* panel = upgradeHelper.Get()) panel->SwitchMiddleColumnStats();
}

void GunAnimationHelper::SwitchRightColumnStats() {
    if (GunUpgradeHelper* panel = upgradeHelper.Get()) panel->SwitchRightColumnStats();
}

void GunAnimationHelper::TryRunNormalUpgradeAnim() {
    // The page's upgrade animation is started with an empty argument; without a page the event
    // does nothing.
    if (GunSelectionController* page = controller.Get()) page->RunNormalUpgradeAnim({});
}
