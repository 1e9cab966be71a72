#include "game/menus/gun_preview.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/upgrade_anim.h"
#include "game/mission/game_status_holder.h"
#include "game/player/weapon/gun_controller.h"
#include "game/player/weapon/scope.h"

namespace {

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
    const int group = gunID - 1;
    const int owned = PlayerData::GetOwnedGun(group);
    const int level = owned == 0 ? 1 : owned;
    const int pending = PlayerData::IsImported(group) ? 1 : 0;
    return group * Constants::gunUpgradeCount + level - pending;
}

int GunPreview::OwnedGunID() const {
    const int group = gunID - 1;
    const int owned = PlayerData::GetOwnedGun(group);
    return group * Constants::gunUpgradeCount + (owned == 0 ? 1 : owned);
}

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
    if (in == nullptr || out == nullptr || gun == nullptr) return;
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
    currentScope = mounted;
    scope = mounted.GetComponent<Scope>();
    currentScopeID = scopeID = gun->scopeID;
    scopeSlot = GunController::GetScopeNr(gun->upgradeLevel);
    if (engine::Transform* mount = scopeSlots.at(static_cast<std::size_t>(scopeSlot)).Get()) {
        in->SetParent(mount, false);
        ResetLocal(*in);
    }
    MountUnder(mounted, *in);
    if (const Scope* parts = scope.Get()) {
        if (engine::GameObject* glass = parts->fakeGlass.Get()) glass->SetActive(false);
        const engine::Template* effect = engine::Resources::LoadTemplate("ScopeInEffects");
        engine::Transform* effects = parts->effectsHolder.Get();
        if (effect != nullptr && effects != nullptr && upgradeAnim) {
            engine::GameObject& particle = engine::Instantiate(*effect);
            particle.transform().SetParent(effects, false);
            ResetLocal(particle.transform());
            particle.SetActive(false);  // the clip turns it on
            upgradeAnim->particle = particle;
        }
    }
    in->gameObject().SetActive(false);
}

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
    if (gun == nullptr || gun->scopeID == currentScopeID) return;
    SetScope(gun->scopeID, GunController::GetScopeNr(gun->upgradeLevel));
}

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
    if (scopeId != currentScopeID || !currentScope) {
        const std::string path = "Scope" + std::to_string(scopeId) + "/Scope";
        const engine::Template* model = engine::Resources::LoadTemplate(path);
        if (model == nullptr) {
            engine::LogError("[GUN PREVIEW] no scope model \"" + path + "\"");
            return;
        }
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
            const engine::Vector3 scale = holder->localScale();
            if (scale.x < 0) holder->SetLocalScale({-scale.x, scale.y, scale.z});
        }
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
    if (GameStatusHolder::gameStatus == GameStatus::Ingame && scope) DisableScope();
}

void GunPreview::PrepareParticles() {
    particlesPrepared = true;
}

engine::GameObject* GunPreview::SpawnQTEParticles() {
    if (!qteParticles) {
        engine::GameObject& particles = engine::GameObject::Create("QTEParticles");
        engine::Transform* parent = barrelEnd.Get();
        particles.transform().SetParent(parent != nullptr ? parent : &transform(), false);
        qteParticles = &particles;
    }
    return qteParticles.Get();
}

void GunPreview::PlayKillCamMuzzle() {
    killCamMuzzlePlaying = true;
}

void GunPreview::StopKillCamParticles() {
    killCamMuzzlePlaying = false;
}
