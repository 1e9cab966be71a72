// The gun row's side of the upgrade animations: the model of a group plays
// its clip once its turntable is back at rest.

#include "engine/core/time.h"
#include "game/core/routine_manager.h"
#include "game/fx/sound_manager.h"
#include "game/menus/gun_preview.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/upgrade_anim.h"

namespace {

// EnableGunRotation and SkipUpgradeAnim set the turntable turning again; the sequence waits this
// long after asking for the reset before the clip starts.
constexpr float kRestSeconds = 0.3f;  // the turntable's way back to rest
constexpr const char* kNormalClip = "UpgradeAnim";
constexpr const char* kScopeClip = "ScopeUpgradeAnim";

}  // namespace

// Gives null both for a group outside rotators and for an entry whose reference is empty, so
// callers test the result once and need no range check of their own.
GunSelectionRotation* GunSelecionCameraController::TurntableOf(int group) const {
    if (group < 0 || static_cast<std::size_t>(group) >= rotators.size()) return nullptr;
    return rotators[static_cast<std::size_t>(group)].Get();
}

void GunSelecionCameraController::MarkUpgradeKind(int group, bool normal) {
    if (GunPreview* preview = (*this)[group]) preview->normalUpgradeAnim = normal;
}

// Takes the group from currentSelectedGun, while the scope variant is told its group. A sequence
// still running is stopped first, so two of them never drive a turntable and a clip at once.
void GunSelecionCameraController::RunNormalUpgradeAnim(std::function<void()> onLaunched) {
    if (upgrade) RoutineManager::Instance().StopC(upgrade);
    upgrade = RoutineManager::LaunchRoutine(
        UpgradeSequence(currentSelectedGun, std::move(onLaunched), kNormalClip));
}

void GunSelecionCameraController::RunScopeUpgradeAnim(int group, std::function<void()> onLaunched) {
    if (upgrade) RoutineManager::Instance().StopC(upgrade);
    upgrade = RoutineManager::LaunchRoutine(UpgradeSequence(group, std::move(onLaunched), kScopeClip));
}

engine::Routine GunSelecionCameraController::UpgradeSequence(int group, std::function<void()> onLaunched,
                                                             std::string clip) {
    // Switched off before the reset, so that the turntable's own turning does not work against the
    // way back to rest.
    if (GunSelectionRotation* turntable = TurntableOf(group)) {
        turntable->Off();
        turntable->FastResetRotation();
    }
    co_await engine::WaitSeconds(kRestSeconds);
    // Runs before the model is looked up, so the caller gets its callback even when the group has
    // no model or the model has no clips.
    if (onLaunched) onLaunched();
    const bool scope = clip == kScopeClip;
    // Looked up only after the wait, because a loaded model may have replaced the placeholder in
    // the meantime and a pointer taken earlier could be stale.
    GunPreview* preview = (*this)[group];
    UpgradeAnim* player = preview != nullptr ? preview->upgradeAnim.Get() : nullptr;
    if (player == nullptr) {
        // A model without the clips ends the animation as its clip would.
        GunUpgradeHelper::animEnded = true;
        co_return;
    }
    // The scopes have to be prepared before the clip starts, since the clip animates them.
    if (scope) preview->PrepareScopesForAnim();
    player->RunAnimation(clip);
    if (scope) SoundManager::PlayGunUpgradeAnim();
}

void GunSelecionCameraController::SkipUpgradeAnim(int group, bool scope) {
    // The pending sequence goes first; left running, it could start the clip again after the skip.
    // Clearing the handle marks that no sequence is running.
    if (upgrade) {
        RoutineManager::Instance().StopC(upgrade);
        upgrade = {};
    }
    if (GunPreview* preview = (*this)[group]) {
        if (UpgradeAnim* player = preview->upgradeAnim.Get())
            player->SkipAnimation(scope ? kScopeClip : kNormalClip);
        // The clip is skipped without its events, so the scope is swapped here: the old one is
        // removed, then the owned one is mounted if it is missing.
        if (scope) {
            preview->DestroyOldScope();
            preview->MountOwnedScopeIfMissing();
        }
    }
    if (GunSelectionRotation* turntable = TurntableOf(group)) turntable->StartRotation();
}

void GunSelecionCameraController::EndUpgradeAnim(int group) {
    if (GunPreview* preview = (*this)[group]) preview->DestroyOldScope();
    // The helper is given a number one above the row's index: group 0 is passed as 1, group 13 as
    // 14.
    if (GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get()) helper->UpgradeAnimationEnded(group + 1);
}

void GunSelecionCameraController::EnableGunRotation() {
    GunSelectionRotation* turntable = TurntableOf(currentSelectedGun);
    if (turntable != nullptr) turntable->On();
    // With a model present the preview takes over starting the rotation; without one the turntable
    // is started directly.
    if (GunPreview* preview = (*this)[currentSelectedGun]) {
        preview->EnableGunRotation();
    } else if (turntable != nullptr) {
        turntable->StartRotation();
    }
}
