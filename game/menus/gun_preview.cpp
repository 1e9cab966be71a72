/*
 * Picks the gun record a model stands for from the player's data, mounts that record's scope and
 * runs the muzzle effects under the barrel. Activation leads to the effects in a mission and to
 * the scope elsewhere, unless an upgrade animation is active. For an upgrade, PrepareScopesForAnim
 * parts the old and new scope onto two holders and DestroyOldScope later clears the old one, so
 * the first has to run before the second. The skip of an import goes through the same staging and
 * then a timed routine. currentScope, currentScopeID and the two holders are the state these paths
 * share.
 */
#include "game/menus/gun_preview.h"

#include <string>

#include "engine/animation/animation_state.h"
#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/upgrade_anim.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon/gun_controller.h"
#include "game/player/weapon/scope.h"
#include "game/ui/popup_helper.h"

namespace {

constexpr const char* kKillCamClip = "MuzzleFlashKillCam";
constexpr const char* kImportSkipClip = "MenuAnimWeaponScope4";
constexpr const char* kBackClip = "GunUpgradeEnd";
constexpr float kImportSkipStepSeconds = 0.5f;
constexpr float kImportSkipYaw = 270;  // side on to the camera

// Null while there is no gun page or the page has no row; both callers then leave out the blur and
// go on with the rest.
GunSelecionCameraController* GunRow() {
    const GunSelectionController* page = GunSelectionController::instance.Get();
    return page != nullptr ? page->gunSelecionCameraController.Get() : nullptr;
}

// Walks the whole subtree because the layer is set on one object at a time.
void SetLayerRecursively(engine::Transform& node, int layer) {
    node.gameObject().SetLayer(layer);
    for (engine::Transform* child : node.Children()) SetLayerRecursively(*child, layer);
}

void ResetLocal(engine::Transform& node) {
    node.SetLocalPosition({0, 0, 0});
    node.SetLocalEulerAngles({0, 0, 0});
    node.SetLocalScale({1, 1, 1});
}

}  // namespace

// A finished import still listed shows the level before it, so the old scope
// stays until the upgrade animation has run.
int GunPreview::DisplayedGunID() const {
    // Model numbers count from 1 and groups from 0. A gun not owned yet shows its level 1 record.
    // With an upgrade count of 5, for example, model 3 owned at level 2 gives 2 * 5 + 2 = 12, and
    // 11 while its import is still listed.
    const int group = gunID - 1;
    const int owned = PlayerData::GetOwnedGun(group);
    const int level = owned == 0 ? 1 : owned;
    const int pending = PlayerData::IsImported(group) ? 1 : 0;
    return group * Constants::gunUpgradeCount + level - pending;
}

// The same sum without the step back for a listed import, so in the example above it gives 12 in
// both cases. The upgrade's staging needs this one, since it mounts the scope the player is about
// to see.
int GunPreview::OwnedGunID() const {
    const int group = gunID - 1;
    const int owned = PlayerData::GetOwnedGun(group);
    return group * Constants::gunUpgradeCount + (owned == 0 ? 1 : owned);
}

// The scope models need the -90 degree turn about x to sit right on a holder; SetScope applies the
// same pose.
void GunPreview::MountUnder(engine::GameObject& mounted, engine::Transform& holder) {
    mounted.transform().SetParent(&holder, false);
    mounted.transform().SetLocalScale({1, 1, 1});
    mounted.transform().SetLocalPosition({0, 0, 0});
    mounted.transform().SetLocalEulerAngles({-90, 0, 0});
}

void GunPreview::PrepareScopesForAnim() {
    engine::Transform* in = scopeInHolder.Get();
    engine::Transform* out = scopeOutHolder.Get();
    const Gun* gun = GameDataHolder::guns.Find(OwnedGunID());
    // Without both holders or the record nothing is touched, and the mounted scope stays as it
    // was.
    if (in == nullptr || out == nullptr || gun == nullptr) return;
    // scopeOutHolder takes over the place scopeInHolder has now. This must come before
    // scopeInHolder moves to the new slot below, or the old scope would jump to the new scope's
    // place.
    if (engine::GameObject* old = currentScope.Get()) {
        out->SetParent(in->parent(), false);
        MountUnder(*old, *out);
        ResetLocal(*out);
    }
    const std::string path = "Scope" + std::to_string(gun->scopeID) + "/Scope";
    const engine::Template* model = engine::Resources::LoadTemplate(path);
    if (model == nullptr) {
        engine::LogError("[GUN PREVIEW] no scope model \"" + path + "\"");
        return;
    }
    engine::GameObject& mounted = engine::Instantiate(*model);
    mounted.SetName("Scope");
    SetLayerRecursively(mounted.transform(), playerLayer);
    // From here the old scope is reachable only as a child of scopeOutHolder, which is where
    // DestroyOldScope looks for it.
    currentScope = mounted;
    scope = mounted.GetComponent<Scope>();
    // Recording the new id here makes a later SetScope with the same id keep this scope instead of
    // mounting a second one.
    currentScopeID = scopeID = gun->scopeID;
    scopeSlot = GunController::GetScopeNr(gun->upgradeLevel);
    // at() throws for a slot outside 0 to 3; a negative number turns into a huge index and throws
    // too. An empty slot reference is allowed and leaves the holder where it is.
    if (engine::Transform* mount = scopeSlots.at(static_cast<std::size_t>(scopeSlot)).Get()) {
        in->SetParent(mount, false);
        ResetLocal(*in);
    }
    MountUnder(mounted, *in);
    if (const Scope* parts = scope.Get()) {
        if (engine::GameObject* glass = parts->fakeGlass.Get()) glass->SetActive(false);
        const engine::Template* effect = engine::Resources::LoadTemplate("ScopeInEffects");
        engine::Transform* effects = parts->effectsHolder.Get();
        // The effect is made only when there is an upgradeAnim to hold it, because DestroyOldScope
        // finds it through that reference.
        if (effect != nullptr && effects != nullptr && upgradeAnim) {
            engine::GameObject& particle = engine::Instantiate(*effect);
            particle.transform().SetParent(effects, false);
            ResetLocal(particle.transform());
            particle.SetActive(false);  // the clip turns it on
            upgradeAnim->particle = particle;
        }
    }
    // Hides the new scope through its holder, not the scope object itself; DestroyOldScope turns
    // the holder on again.
    in->gameObject().SetActive(false);
}

// Ends what PrepareScopesForAnim staged. Each part is checked separately, so with nothing staged
// it only puts the two holders back to their rest values.
void GunPreview::DestroyOldScope() {
    if (upgradeAnim) {
        if (engine::GameObject* particle = upgradeAnim->particle.Get()) engine::Destroy(*particle);
        upgradeAnim->particle.Reset();
    }
    if (engine::Transform* out = scopeOutHolder.Get()) {
        for (engine::Transform* child : out->Children()) engine::Destroy(child->gameObject());
        out->SetLocalScale({1, 1, 1});
    }
    if (engine::Transform* in = scopeInHolder.Get()) {
        in->gameObject().SetActive(true);
        in->SetLocalPosition({0, 0, 0});
        in->SetLocalEulerAngles({0, 0, 0});
    }
}

void GunPreview::MountOwnedScopeIfMissing() {
    const engine::Transform* in = scopeInHolder.Get();
    // Both conditions are needed: the holder may have a child while currentScope is already gone,
    // and currentScope may still be the old scope, moved to the other holder.
    if (in != nullptr && in->childCount() > 0 && currentScope) return;
    if (const Gun* gun = GameDataHolder::guns.Find(OwnedGunID()))
        SetScope(gun->scopeID, GunController::GetScopeNr(gun->upgradeLevel));
}

void GunPreview::OnActivated() {
    if (GunUpgradeHelper::animationActive) return;  // the upgrade stages the scopes itself
    if (GameStatusHolder::gameStatus == GameStatus::Ingame) {
        PrepareParticles();
    } else {
        Setup();
    }
}

void GunPreview::Setup() {
    if (!PlayerPrefsController::prefsContainer) return;  // no record: nothing owned to show
    const Gun* gun = GameDataHolder::guns.Find(DisplayedGunID());
    // Compares ids only. currentScopeID starts at -1, so the first call gets through to SetScope.
    if (gun == nullptr || gun->scopeID == currentScopeID) return;
    SetScope(gun->scopeID, GunController::GetScopeNr(gun->upgradeLevel));
}

// Leaves the comparison to SetScope, which also mounts again when the id matches but the scope
// object is gone; Setup would stop at the matching id.
void GunPreview::AddScope() {
    if (const Gun* gun = GameDataHolder::guns.Find(DisplayedGunID()))
        SetScope(gun->scopeID, GunController::GetScopeNr(gun->upgradeLevel));
}

void GunPreview::EnableScope() {
    if (engine::GameObject* scope = currentScope.Get()) scope->SetActive(true);
}

void GunPreview::DisableScope() {
    if (engine::GameObject* scope = currentScope.Get()) scope->SetActive(false);
}

void GunPreview::SetScope(int scopeId, int slot) {
    // The slot counts only when a scope is mounted; with the same id and a living scope it is not
    // looked at.
    if (scopeId != currentScopeID || !currentScope) {
        const std::string path = "Scope" + std::to_string(scopeId) + "/Scope";
        const engine::Template* model = engine::Resources::LoadTemplate(path);
        if (model == nullptr) {
            engine::LogError("[GUN PREVIEW] no scope model \"" + path + "\"");
            return;
        }
        // The old scope goes only after the new model has loaded, so a missing model leaves the
        // old one in place.
        if (engine::GameObject* old = currentScope.Get()) engine::Destroy(*old);
        engine::GameObject& mounted = engine::Instantiate(*model);
        mounted.SetName("Scope");
        SetLayerRecursively(mounted.transform(), playerLayer);
        currentScope = mounted;
        scope = mounted.GetComponent<Scope>();
        engine::Transform* holder = scopeInHolder.Get();
        if (holder != nullptr) {
            if (engine::Transform* mount = scopeSlots.at(static_cast<std::size_t>(slot)).Get()) {
                holder->SetParent(mount, false);
                ResetLocal(*holder);
            }
            // Undoes a mirrored holder, for example x scale -1 becomes 1. It matters when the slot
            // has no node, as ResetLocal has otherwise set the scale to 1 already.
            const engine::Vector3 scale = holder->localScale();
            if (scale.x < 0) holder->SetLocalScale({-scale.x, scale.y, scale.z});
        }
        // Without a holder the scope hangs directly on the gun model.
        mounted.transform().SetParent(holder != nullptr ? holder : &transform(), false);
        mounted.transform().SetLocalScale({1, 1, 1});
        mounted.transform().SetLocalPosition({0, 0, 0});
        mounted.transform().SetLocalEulerAngles({-90, 0, 0});
        if (const Scope* parts = scope.Get())
            if (engine::GameObject* glass = parts->fakeGlass.Get()) glass->SetActive(false);
        currentScopeID = scopeId;
        scopeID = scopeId;
        scopeSlot = slot;
    }
    // Runs even when nothing was replaced, so every call that gets this far in a mission hides a
    // scope that has its Scope part.
    if (GameStatusHolder::gameStatus == GameStatus::Ingame && scope) DisableScope();
}

engine::GameObject* GunPreview::MakeEffect(const char* resource) {
    const engine::Template* model = engine::Resources::LoadTemplate(resource);
    if (model == nullptr) {
        engine::LogError(std::string("[GUN PREVIEW] no effect model \"") + resource + "\"");
        return nullptr;
    }
    // A model without a barrel end carries the effect at its own origin.
    engine::Transform* muzzle = barrelEnd.Get();
    engine::Transform& parent = muzzle != nullptr ? *muzzle : transform();
    engine::GameObject& effect = engine::Instantiate(*model);
    effect.transform().SetPosition(parent.position());
    effect.transform().SetRotation(engine::Quaternion::identity());
    effect.transform().SetParent(&parent, false);
    effect.transform().SetLocalPosition({0, 0, 0});
    effect.transform().SetLocalEulerAngles({0, 0, 0});
    return &effect;
}

namespace {

// Turns off the direct children only; the effect's root stays active, so its animation can still
// be played.
void HideParts(engine::Transform& effect) {
    for (engine::Transform* part : effect.Children()) part->gameObject().SetActive(false);
}

// Poses the flash at its end and back at its start, so no part of it is left
// where an earlier run stopped.
void PoseAtRest(engine::Animation& flash) {
    engine::AnimationState* state = flash.State(kKillCamClip);
    if (state == nullptr) return;
    // The order matters: the pass at 0 comes last, so the start pose is the one that stays.
    for (float seconds : {1.0f, 0.0f}) {
        flash.Play(kKillCamClip);
        state->SetWrapMode(engine::WrapMode::Once);
        state->SetTime(seconds);
        flash.Sample();
        flash.Stop();
    }
}

}  // namespace

// Can be called again at any time: an effect whose reference is already set is not made twice.
void GunPreview::PrepareParticles() {
    if (!killCamMuzzle) {
        if (engine::GameObject* effect = MakeEffect("MuzzleFlash")) {
            if (auto* flash = effect->GetComponent<engine::Animation>()) {
                killCamMuzzle = *flash;
                PoseAtRest(*flash);
            }
            HideParts(effect->transform());
        }
    }
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (qteParticles || mission == nullptr || !mission->thisMission.HasHunterEnemies()) return;
    const char* resource = MissionInitializer::isUnderwater ? "MuzzleFlashQTEUnderwater" : "MuzzleFlashQTE";
    if (engine::GameObject* effect = MakeEffect(resource)) {
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) qteParticles = *particles;
    }
}

// Hands out the one instance this preview keeps, not a new object per call, so a caller must not
// destroy it. Making it on demand can create the kill-cam flash as well.
engine::GameObject* GunPreview::SpawnQTEParticles() {
    if (!qteParticles) PrepareParticles();
    engine::ParticleSystem* particles = qteParticles.Get();
    if (particles == nullptr) return nullptr;
    particles->Play(true);
    return &particles->gameObject();
}

void GunPreview::PlayKillCamMuzzle() {
    if (!killCamMuzzle) PrepareParticles();
    if (engine::Animation* flash = killCamMuzzle.Get()) flash->Play();
}

// Reads the reference without preparing anything, so deactivating a model does not create a flash
// just to stop it.
void GunPreview::StopKillCamParticles() {
    engine::Animation* flash = killCamMuzzle.Get();
    if (flash == nullptr) return;
    flash->Stop();
    HideParts(flash->transform());
}

void GunPreview::DeclareMethods(engine::MethodTable& table) const {
    // The text is what callers look the method up by; renaming a method must leave its string as
    // it is, or the clip events bound to it no longer find it.
    table.Add("RunImportSkipAnim", &GunPreview::RunImportSkipAnim);
    table.Add("GoBackFromUpgrade", &GunPreview::GoBackFromUpgrade);
}

void GunPreview::RunImportSkipAnim(engine::Ref<engine::Renderer> bluredRenderer) {
    if (UpgradeAnim* player = upgradeAnim.Get()) player->RewindTo(kImportSkipClip, 0);
    transform().SetLocalEulerAngles({0, kImportSkipYaw, 0});
    PrepareScopesForAnim();
    // The blur is started on the row, not on this model, so the routine belongs to the row.
    if (GunSelecionCameraController* row = GunRow(); row != nullptr && bluredRenderer)
        row->StartRoutine(row->BlurInBGC(bluredRenderer));
    // Started last, as its AddScope relies on the scope and id that PrepareScopesForAnim has just
    // recorded.
    StartRoutine(WaitForPopupDisappearance());
}

engine::Routine GunPreview::WaitForPopupDisappearance() {
    while (PopupHelper::popupAnimationCounter() > 0) co_await engine::NextFrame{};
    co_await engine::WaitSeconds(kImportSkipStepSeconds);
    // Raised half a second after the last popup and lowered two steps, or one second, later. The
    // counter is global and shared with the row's camera, so it is changed by one and not set to a
    // fixed value.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    AddScope();
    co_await engine::WaitSeconds(kImportSkipStepSeconds);
    // upgradeAnim is fetched again after each wait, because the object may have gone while the
    // routine was suspended.
    if (UpgradeAnim* player = upgradeAnim.Get()) player->AnimStats();
    co_await engine::WaitSeconds(kImportSkipStepSeconds);
    Global::DecreaseAnimationCounter();
    if (UpgradeAnim* player = upgradeAnim.Get()) player->UpgradeAnimEnded();
}

// The blur and the clip do not depend on each other: a missing row or renderer still lets the
// model go back.
void GunPreview::GoBackFromUpgrade(engine::Ref<engine::Renderer> blured) {
    if (GunSelecionCameraController* row = GunRow(); row != nullptr && blured)
        row->StartRoutine(row->BlurOutBGC(blured));
    if (UpgradeAnim* player = upgradeAnim.Get()) player->RunAnimation(kBackClip);
}

void GunPreview::SetRotator(GunSelectionRotation& rotator) {
    gunRotator = rotator;
}

void GunPreview::EnableGunRotation() {
    if (GunSelectionRotation* rotator = gunRotator.Get()) rotator->StartRotation();
}

// Only renames nodes and assigns no material itself. The row calls it for real models from
// SetGunTemplate and not for placeholders.
void GunPreview::UseMenuMat() {
    if (engine::Transform* armature = hierarchyArmatureName.Get()) armature->gameObject().SetName("Armature");
    if (engine::Transform* weapon = hierarchyWeaponName.Get()) weapon->gameObject().SetName("WeaponModel");
    for (const engine::Ref<engine::Transform>& slot : scopeSlots)
        if (engine::Transform* pivot = slot.Get()) pivot->gameObject().SetName("Pivot");
}
