#include "game/sequences/hero.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/core/routine_manager.h"
#include "game/core/routine_with_data.h"
#include "game/core/transform_extensions.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/builtin_asset.h"
#include "game/player/gun.h"
#include "game/sequences/hero_aim.h"

namespace {
constexpr const char* kLogTag = "Hero: ";
constexpr const char* kPoseClip = "slow_mo_action";
constexpr float kPosePerGroup = 0.071428575f;  // one fourteenth of the pose clip per gun group
constexpr float kPremiumScale = 0.69f;
}  // namespace

void Hero::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("ShowGun", &Hero::ShowGun);
}

engine::Transform* Hero::GetGunHolder(int modelNumber) const {
    if (modelNumber < 1 || modelNumber > kGunModels) return nullptr;
    return weaponTransforms[static_cast<size_t>(modelNumber - 1)].Get();
}

void Hero::ShowGun() {
    if (engine::GameObject* gun = gunGo.Get()) gun->SetActive(true);
}

void Hero::HideGun() {
    if (engine::GameObject* gun = gunGo.Get()) gun->SetActive(false);
}

engine::Routine Hero::SamplePlayerPose(int gunGroup) {
    if (engine::Animation* animation = playerModelAnimation.Get())
        HeroAim::PlayAnim(*animation, kPoseClip, static_cast<float>(gunGroup + 1) * kPosePerGroup);
    engine::Routine spawn = SpawnGun();
    co_await spawn;
}

engine::Routine Hero::SpawnGun() {
    const Gun gun = GameDataHolder::GetEquippedGun();
    if (engine::GameObject* mounted = gunGo.Get()) {
        if (spawneGunID == gun.id) {
            mounted->SetActive(false);
            co_return;
        }
        engine::Destroy(*mounted);
        gunGo = {};
    }
    const std::string bundle = HeroGunBundleName(gun.gunID);
    if (std::optional<engine::Routine> wait =
            Vexmo::AssetBundles::AssetBundleManager::LoadAssetBundle(bundle, nullptr))
        co_await *wait;
    RoutineWithData lookup(RoutineManager::Instance(),
                           Vexmo::AssetBundles::AssetBundleManager::GetAssetFromBundle(
                               bundle, HeroGunAssetName(gun.gunID), nullptr, nullptr, true));
    co_await lookup.routine;
    const auto* asset = dynamic_cast<const Vexmo::AssetBundles::BuiltinAsset*>(lookup.result().Get());
    const engine::Template* model = asset != nullptr ? asset->templateAsset() : nullptr;
    if (model == nullptr) {
        engine::LogError(std::string(kLogTag) + "the gun model \"" + HeroGunAssetName(gun.gunID) +
                         "\" cannot be supplied; the hero shows no gun");
        co_return;
    }
    MountGun(engine::Instantiate(*model), gun.id, gun.gunID - 1);
}

void Hero::MountGun(engine::GameObject& model, int equippedId, int equippedGroup) {
    gunGo = model;
    spawneGunID = equippedId;
    const auto& premium = Constants::premiumGunsArray;
    if (std::find(premium.begin(), premium.end(), equippedGroup) != premium.end())
        model.transform().SetLocalScale(engine::Vector3::one() * kPremiumScale);
    fakeGun = model.GetComponent<GunPreview>();
    const GunPreview* preview = fakeGun.Get();
    if (engine::Transform* holder = preview != nullptr ? GetGunHolder(preview->gunID) : nullptr) {
        model.transform().SetParent(holder, true);
        TransformExtensions::ResetLocal(model.transform());
    }
    HideGun();
}

void Hero::SpawnGunDebug(int gunGroup) {
    PlayerData::prefs().equippedGunID = gunGroup * GameDataHolder::kStepsPerGun + 1;
    StartRoutine(SamplePlayerPose(gunGroup));
    Invoke("ShowGun", 1.0f);
}
