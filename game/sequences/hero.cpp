/*
 * Poses the body at one point of a clip and hangs the display model of the equipped gun on the
 * matching holder. SamplePlayerPose sets the pose and then waits for SpawnGun, which fetches the
 * model and passes it to MountGun. The gun is hidden at the end of mounting, so a later ShowGun
 * has to reveal it.
 */
#include "game/sequences/hero.h"

#include <algorithm>
#include <memory>

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/core/transform_extensions.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/player/gun.h"
#include "game/sequences/hero_aim.h"
#include "game/sequences/hero_gun_model.h"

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
    // Group 0 samples the clip at 1/14 and group 13 at its very end, 14/14.
    if (engine::Animation* animation = playerModelAnimation.Get())
        HeroAim::PlayAnim(*animation, kPoseClip, static_cast<float>(gunGroup + 1) * kPosePerGroup);
    engine::Routine spawn = SpawnGun();
    co_await spawn;
}

engine::Routine Hero::SpawnGun() {
    const Gun gun = GameDataHolder::GetEquippedGun();
    if (engine::GameObject* mounted = gunGo.Get()) {
        // The same gun is kept and only hidden, which leaves it in the state a fresh mount ends
        // in.
        if (spawneGunID == gun.id) {
            mounted->SetActive(false);
            co_return;
        }
        engine::Destroy(*mounted);
        gunGo = {};
    }
    // FetchHeroGunModel writes its result through this shared holder; it starts as null, so a
    // lookup that finds nothing reads as no model.
    auto found = std::make_shared<const engine::Template*>(nullptr);
    engine::Routine fetch = FetchHeroGunModel(gun.gunID, found);
    co_await fetch;
    const engine::Template* model = *found;
    if (model == nullptr) {
        engine::LogError(std::string(kLogTag) + "the gun model \"" + HeroGunAssetName(gun.gunID) +
                         "\" cannot be supplied; the hero shows no gun");
        co_return;
    }
    // gunID counts from 1 while the premium list is compared with groups counted from 0, hence the
    // - 1.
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
    // The holder comes from the model's own GunPreview number. Without a preview or a holder the
    // model stays unparented.
    if (engine::Transform* holder = preview != nullptr ? GetGunHolder(preview->gunID) : nullptr) {
        model.transform().SetParent(holder, true);
        TransformExtensions::ResetLocal(model.transform());
    }
    HideGun();
}

void Hero::SpawnGunDebug(int gunGroup) {
    // Written before the routine starts, because SpawnGun asks for the equipped gun rather than
    // taking the group. Group 0 gives id 1.
    PlayerData::prefs().equippedGunID = gunGroup * GameDataHolder::kStepsPerGun + 1;
    StartRoutine(SamplePlayerPose(gunGroup));
    Invoke("ShowGun", 1.0f);
}
