/*
 * Loads the enemy models a mission needs and keeps one pool of enemies for each template id.
 * Loading runs through the target and then the fakes, fetching each model from its bundle,
 * creating a pool under this component and filling it. GetEnemy and ReturnEnemy then take from and
 * give back to those pools, so a kind has to be loaded before it is asked for. Model preparation
 * can be spread over calls before the load and walks the same names in the same order.
 */
#include "game/mission/mission_enemy_bundles.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/constants.h"
#include "game/core/routine_with_data.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/enemy_pool.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/enemy/zombie_enemy_pool.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/builtin_asset.h"
#include "game/mission/game_mission_data.h"

namespace {
const StaticReset kReset{"MissionEnemyBundles", &MissionEnemyBundles::ResetForTesting};
// LoadEnemy never files a pool under this id, so looking up an unknown enemy simply finds nothing.
constexpr int kNoTemplate = -1;
const engine::Vector3 kParkedPosition{1000, 1000, 1000};
}  // namespace

void MissionEnemyBundles::OnConstruct() {
    instance = this;
}

void MissionEnemyBundles::OnRemoved() {
    // A newer component may have taken the slot already; its registration must survive the removal
    // of this one.
    if (instance.Get() == this) instance = nullptr;
}

int MissionEnemyBundles::TemplateIDOf(int enemyID) {
    const Enemy* row = GameDataHolder::enemies.Find(enemyID);
    return row ? row->templateID : kNoTemplate;
}

// ---- loading ----

engine::Routine MissionEnemyBundles::LoadMissionEnemyBundles(const GameMissionData& mission) {
    const MissionModes type = mission.type;
    // Copied: the record may be rebuilt while the loads wait.
    const BasicMission::EnemySpawnData target = mission.targetEnemy;
    const std::vector<BasicMission::EnemySpawnData> fakes =
        mission.fakeEnemies.value_or(std::vector<BasicMission::EnemySpawnData>{});
    // The loads run one after the other, so a fake that shares the target's model finds the
    // target's pool in place and is skipped.
    engine::Routine targetLoad = LoadEnemy(target.enemyID, type, target.maximumInMission);
    co_await targetLoad;
    for (const BasicMission::EnemySpawnData& fake : fakes) {
        engine::Routine fakeLoad = LoadEnemy(fake.enemyID, type, fake.maximumInMission);
        co_await fakeLoad;
    }
}

namespace {

// The target kind first, then each fake kind, as the loads take them.
std::vector<int> MissionKinds(const GameMissionData& mission) {
    std::vector<int> kinds{mission.targetEnemy.enemyID};
    if (mission.fakeEnemies) {
        for (const BasicMission::EnemySpawnData& fake : *mission.fakeEnemies) kinds.push_back(fake.enemyID);
    }
    return kinds;
}

}  // namespace

// For template id 4 this gives "Enemy4", or "Enemy4Boss" on a boss mission; the zombie kind gives
// "Enemy4_1" to "Enemy4_5" in every mode.
std::vector<std::string> MissionEnemyBundles::ModelNames(int enemyID, MissionModes missionType) {
    const int templateID = TemplateIDOf(enemyID);
    if (templateID == kNoTemplate) return {};
    const std::string model = "Enemy" + std::to_string(templateID);
    if (enemyID != BasicMission::kZombieEnemyID)
        return {model + (missionType == MissionModes::Boss ? "Boss" : "")};
    std::vector<std::string> variants;
    for (int variant = 1; variant <= kZombieVariants; ++variant)
        variants.push_back(model + "_" + std::to_string(variant));
    return variants;
}

// nextStep carries over between calls and belongs to the first model still unprepared, so the same
// mission should be passed until its models are done.
bool MissionEnemyBundles::PrepareNextModel(const GameMissionData& mission, int callsLeft) {
    std::vector<std::string> models;
    for (const int kind : MissionKinds(mission)) {
        for (std::string& name : ModelNames(kind, mission.type)) {
            // Leaves out models finished in earlier calls and repeats within this mission, so that
            // a model shared by target and fake is counted and prepared once.
            if (std::ranges::find(preparedModels, name) == preparedModels.end() &&
                std::ranges::find(models, name) == models.end())
                models.push_back(std::move(name));
        }
    }
    size_t stepsLeft = 0;
    for (const std::string& name : models) stepsLeft += TemplatePreparations::StepCount(name);
    // The steps already taken on the first model no longer count; the min keeps the unsigned
    // difference from wrapping below 0.
    stepsLeft -= std::min(stepsLeft, nextStep);
    // With two models of 3 steps and one step taken, 5 are left: 5 calls allow one step each,
    // while with 4 this call finishes the first model.
    const bool isWhole = stepsLeft > static_cast<size_t>(std::max(callsLeft, 0));
    for (std::string& name : models) {
        const size_t steps = TemplatePreparations::StepCount(name);
        bool isMade = false;
        // Steps that make nothing are passed over until one makes something; in whole mode the
        // loop runs to the model's last step.
        while (nextStep < steps && (!isMade || isWhole)) {
            if (TemplatePreparations::Prepared made = TemplatePreparations::PrepareStep(name, nextStep)) {
                prepared.push_back(std::move(made));
                isMade = true;
            }
            ++nextStep;
        }
        // Also reached by a model with no steps at all, which is marked as done so that later
        // calls do not try it again.
        if (nextStep >= steps) {
            preparedModels.push_back(std::move(name));
            nextStep = 0;
        }
        // Nothing made ahead (no preparation, or steps that make nothing): the next model in this call.
        if (isMade) return true;
    }
    return false;
}

engine::Routine MissionEnemyBundles::LoadEnemy(int enemyID, MissionModes missionType, int count) {
    const int templateID = TemplateIDOf(enemyID);
    if (templateID == kNoTemplate) {
        engine::LogError(std::string(kLogTag) + "no enemy row " + std::to_string(enemyID));
        co_return;
    }
    // The first entry's count decides: if a target with 3 and a fake with 5 share a model, the
    // pool is loaded for 3 and the fake's count is not added.
    if (pools.contains(templateID)) co_return;
    const std::string bundle = GetBundleName(templateID);
    // Boss pools carry the template id as their target id, the others the enemy id; the key in
    // pools is the template id either way.
    const int targetID = missionType == MissionModes::Boss ? templateID : enemyID;
    const std::vector<std::string> models = ModelNames(enemyID, missionType);
    if (enemyID == BasicMission::kZombieEnemyID) {
        EnemyPool& pool = CreatePool(true, targetID);
        for (const std::string& variant : models) {
            const engine::Template* model = nullptr;
            engine::Routine fetch = FetchTemplate(bundle, variant, &model);
            co_await fetch;
            if (!model) continue;  // a missing variant leaves no gap
            // Overwritten by each variant, so template_ ends as the last one found, and that is
            // what GetEnemyTemplate returns for zombies.
            pool.template_ = model;
            pool.AddTemplate(model);
        }
        pools[templateID] = &pool;
        pool.Load(missionType, count);
        co_return;
    }
    // ModelNames is empty only for an id without a row, which was turned away above, so there is a
    // first name.
    const std::string& asset = models.front();
    const engine::Template* model = nullptr;
    engine::Routine fetch = FetchTemplate(bundle, asset, &model);
    co_await fetch;
    if (!model) {
        engine::LogError(std::string(kLogTag) + "the enemy model \"" + asset + "\" cannot be supplied");
        co_return;
    }
    if (pools.contains(templateID)) co_return;  // loaded meanwhile by an earlier entry
    // Created only once the model is there, so a failed fetch leaves no empty pool behind and a
    // later load can try again.
    EnemyPool& pool = CreatePool(false, targetID);
    pool.template_ = model;
    pool.Load(missionType, count);
    pools[templateID] = &pool;
}

// The names are taken by value because the coroutine may outlive the caller's arguments; `into`
// must stay valid until the routine ends, as LoadEnemy's local does while it awaits.
engine::Routine MissionEnemyBundles::FetchTemplate(std::string bundleName, std::string assetName,
                                                   const engine::Template** into) {
    RoutineWithData lookup(*this, Vexmo::AssetBundles::AssetBundleManager::GetAssetFromBundle(
                                      std::move(bundleName), std::move(assetName), nullptr, nullptr, true));
    co_await lookup.routine;
    // A missing asset or one of another type gives null, which LoadEnemy treats as a model that
    // was not found.
    const auto* asset = dynamic_cast<const Vexmo::AssetBundles::BuiltinAsset*>(lookup.result().Get());
    *into = asset ? asset->templateAsset() : nullptr;
}

EnemyPool& MissionEnemyBundles::CreatePool(bool zombie, int targetID) {
    engine::GameObject& object = engine::GameObject::Create(zombie ? "ZombieEnemyPool" : "EnemyPool");
    object.transform().SetParent(&transform(), false);
    EnemyPool& pool = zombie ? static_cast<EnemyPool&>(object.AddComponent<ZombieEnemyPool>())
                             : object.AddComponent<EnemyPool>();
    // The pool is filled by LoadEnemy's own call to Load, after the template has been set.
    pool.autoLoad = false;
    pool.targetID = targetID;
    pool.arrowPointerTemplate = arrowPointerTemplate;
    return pool;
}

// ---- the pools ----

NavPointEnemyController* MissionEnemyBundles::GetEnemy(int enemyID) {
    // An id without a row, a kind never loaded, a pool that is gone and a pool with nothing to
    // give all end in null with the same warning.
    const auto found = pools.find(TemplateIDOf(enemyID));
    EnemyPool* pool = found != pools.end() ? found->second.Get() : nullptr;
    NavPointEnemyController* enemy = pool ? pool->Pop() : nullptr;
    if (!enemy) engine::LogWarning(std::string(kLogTag) + "no enemy of kind " + std::to_string(enemyID));
    return enemy;
}

// Takes the template id itself, not an enemy id as GetEnemy does.
PoolTemplate MissionEnemyBundles::GetEnemyTemplate(int templateID) const {
    const auto found = pools.find(templateID);
    const EnemyPool* pool = found != pools.end() ? found->second.Get() : nullptr;
    return pool ? pool->template_ : PoolTemplate{};
}

void MissionEnemyBundles::ReturnEnemy(NavPointEnemyController& enemy) {
    // Stopped, switched off and moved before the pool lookup, so an enemy without a pool is parked
    // as well.
    enemy.StopAll();
    enemy.gameObject().SetActive(false);
    enemy.transform().SetPosition(kParkedPosition);
    const auto found = pools.find(TemplateIDOf(enemy.stats.id));
    EnemyPool* pool = found != pools.end() ? found->second.Get() : nullptr;
    if (!pool) {
        // Off and out of the way, it can do no harm; nothing will take it again.
        engine::LogWarning(std::string(kLogTag) + "no pool for enemy " + std::to_string(enemy.stats.id));
        return;
    }
    pool->Push(enemy);
}

int MissionEnemyBundles::GetZombieCacheCount(MissionModes missionType, int count, bool freelanceMechanic) {
    // Counts are held between 0 and one more than the map's limit; a limit of 7 turns a count of
    // 12 into 8.
    const int most = Constants::maxEnemiesOnMap + 1;
    switch (missionType) {
        case MissionModes::FreelancePrey:
        case MissionModes::FreelanceHunter:
            return Constants::maxEnemiesOnMap + 2;
        case MissionModes::DailyHunting:
            // Half the freelance amount, rounded down by the cast: a limit of 7 gives 9 * 0.5 =
            // 4.5, so 4; the count is ignored.
            if (freelanceMechanic) return static_cast<int>((Constants::maxEnemiesOnMap + 2) * 0.5f);
            return std::clamp(count, 0, most);
        case MissionModes::Mission:
            return std::clamp(count, 0, most);
        default:
            return 1;
    }
}
