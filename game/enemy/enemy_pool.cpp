/*
 * Fills a mission's enemy pools with inactive copies and hands them out one at a time. Load turns
 * the mission mode into a count; each copy is made under the pool's own transform, preloaded,
 * switched off and stored in pooledObjects, and it gets an arrow if the pool's targetID matches
 * the mission's target. Pop then detaches and activates a stored enemy. The zombie pool shares
 * that path but draws a random variant for each copy, so its templates have to be added before
 * Load.
 */
#include "game/enemy/enemy_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "game/core/constants.h"
#include "game/enemy/zombie_enemy_pool.h"
#include "game/loading/asset_gpu_loader.h"
#include "game/mission/mission_initializer.h"
#include "game/player/arrow_pointer.h"

namespace {

// The source may be a template or an existing object; a null one of either kind gives null, which
// the callers take as nothing to add.
engine::GameObject* Copy(const PoolTemplate& source, engine::Transform& parent) {
    if (const auto* made = std::get_if<const engine::Template*>(&source); made && *made) {
        return &engine::Instantiate(**made, parent);
    }
    if (const auto* model = std::get_if<engine::Ref<engine::GameObject>>(&source)) {
        if (const engine::GameObject* original = model->Get()) return &engine::Instantiate(*original, parent);
    }
    return nullptr;
}

}  // namespace

int EnemyPool::PoolSize(MissionModes missionType, int clampedCount, int freelanceSize) {
    const bool freelanceMechanic =
        MissionInitializer::instance && MissionInitializer::instance->thisMission.isFreelanceMechanic;
    switch (missionType) {
        case MissionModes::Mission:
            return clampedCount;
        case MissionModes::Boss:
            return 1;
        case MissionModes::FreelancePrey:
        case MissionModes::FreelanceHunter:
            return freelanceSize;
        case MissionModes::DailyHunting:
            // Half of the cap plus two, cut to a whole number: a cap of 9 gives 11 * 0.5 = 5.5, so
            // 5 enemies.
            return freelanceMechanic ? static_cast<int>((Constants::maxEnemiesOnMap + 2) * 0.5f)
                                     : clampedCount;
        case MissionModes::None:
            return 0;
    }
    return 0;
}

void EnemyPool::Load(MissionModes missionType, int enemyCount) {
    const int clamped = std::clamp(enemyCount, 0, Constants::maxEnemiesOnMap + 1);
    BasePool::Load(PoolSize(missionType, clamped, Constants::maxEnemiesOnMap + 1));
}

NavPointEnemyController* EnemyPool::AddCopyOf(const PoolTemplate& source) {
    engine::GameObject* copy = Copy(source, transform());
    if (!copy) return nullptr;
    AssetGPULoader::Instance().PreLoadObject(*copy);
    copy->SetActive(false);
    NavPointEnemyController* enemy = copy->GetComponent<NavPointEnemyController>();
    if (!enemy) return nullptr;
    CreateArrowPointer(*enemy);
    pooledObjects.emplace_back(enemy);
    return enemy;
}

NavPointEnemyController* EnemyPool::AddNewObject(bool /*cache*/) {
    return AddCopyOf(template_);
}

NavPointEnemyController* EnemyPool::Pop() {
    NavPointEnemyController* enemy = BasePool::Pop();
    if (!enemy) return nullptr;
    // Detached before it is activated, so the activation callbacks already run outside the pool's
    // hierarchy.
    enemy->transform().SetParent(nullptr);
    enemy->gameObject().SetActive(true);
    return enemy;
}

void EnemyPool::AddTemplate(PoolTemplate /*variant*/) {}

void EnemyPool::CreateArrowPointer(NavPointEnemyController& enemyController) {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (!mission) return;
    const int target = MissionInitializer::IsBossMission() ? mission->thisMission.GetTargetTemplateID()
                                                           : mission->thisMission.GetTargetEnemyID();
    if (targetID != target) return;
    engine::GameObject* arrow = Copy(arrowPointerTemplate, enemyController.transform());
    if (!arrow) return;
    enemyController.SetArrowPointer(arrow->GetComponent<ArrowPointer>());
}

// ---- zombies ----

void ZombieEnemyPool::Load(MissionModes missionType, int enemyCount) {
    // Two spares are asked for before the clamp: with a cap of 9, a count of 3 becomes 5 and a
    // count of 9 becomes 10.
    const int clamped = std::clamp(enemyCount + 2, 0, Constants::maxEnemiesOnMap + 1);
    const int count = PoolSize(missionType, clamped, Constants::maxEnemiesOnMap + 2);
    for (int i = 0; i < count; ++i) AddNewObject(true);
}

NavPointEnemyController* ZombieEnemyPool::AddNewObject(bool /*cache*/) {
    if (zombieTemplates.empty()) return nullptr;
    // The pick is a valid index only because the integer Range is taken to leave out its upper
    // bound.
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(zombieTemplates.size())));
    return AddCopyOf(zombieTemplates[pick]);
}

NavPointEnemyController* ZombieEnemyPool::Pop() {
    // Stops before the base Pop when nothing is stored and there is no variant to copy.
    if (zombieTemplates.empty() && pooledObjects.empty()) return nullptr;
    return EnemyPool::Pop();
}

// A variant added twice has two entries, and so twice the chance of being drawn.
void ZombieEnemyPool::AddTemplate(PoolTemplate variant) {
    zombieTemplates.push_back(std::move(variant));
}
