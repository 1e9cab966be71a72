#pragma once
// The mission's enemy models and one pool of ready enemies per model. Every
// pool is keyed by the template id of the enemies-table row (the model the
// pool holds), whatever id a caller knows: GetEnemy and ReturnEnemy translate
// an enemy id into its template id, so a target, a fake and a wave enemy of
// the same model share one pool and every enemy goes back where it came from.

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/base_pool.h"
#include "game/core/template_preparations.h"
#include "game/mission/mission_modes.h"

class EnemyPool;
class GameMissionData;
class NavPointEnemyController;
namespace engine {
class Template;
}

class MissionEnemyBundles final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // loading, one kind after the other
    // The target kind first, then each fake kind in order.
    engine::Routine LoadMissionEnemyBundles(const GameMissionData& mission);
    // Nothing when the kind's model already has a pool; a missing model leaves
    // the kind without one.
    engine::Routine LoadEnemy(int enemyID, MissionModes missionType, int count);
    // The shared parts (body mesh, hit data) of the next of the mission's
    // models not yet prepared, kept until this component goes, so that the
    // frame that fills the pools only copies them: one step of a model's
    // preparation a call, in the order the loads take them; the whole of it
    // when the steps left would not fit in `callsLeft` (this call and those
    // still to come before the pools fill), so that every model is made
    // ahead while there are calls for it. False when no model was left to
    // prepare.
    bool PrepareNextModel(const GameMissionData& mission, int callsLeft = std::numeric_limits<int>::max());

public:  // the pools
    // An enemy of that kind (by enemy id), active and unparented; none (logged)
    // when the kind has no pool.
    NavPointEnemyController* GetEnemy(int enemyID);
    // The template object of the pool of that template id, or none.
    [[nodiscard]] PoolTemplate GetEnemyTemplate(int templateID) const;
    // Stops it, deactivates it, parks it far away and pushes it back into the
    // pool of its row's template id; one without a pool stays parked (logged).
    void ReturnEnemy(NavPointEnemyController& enemy);

public:  // names
    [[nodiscard]] static std::string GetBundleName(int id) { return "enemies/enemy" + std::to_string(id); }
    [[nodiscard]] static int GetZombieCacheCount(MissionModes missionType, int count, bool freelanceMechanic);
    // The template id of an enemy id; none for an id absent from the enemies table.
    [[nodiscard]] static int TemplateIDOf(int enemyID);
    // The models of a kind as its load fetches them: every zombie variant,
    // else the plain or, on a boss mission, the boss model. None for an id
    // absent from the enemies table.
    [[nodiscard]] static std::vector<std::string> ModelNames(int enemyID, MissionModes missionType);

public:
    static constexpr std::string_view kLogTag = "[MissionEnemyBundles] ";
    static constexpr int kZombieVariants = 5;
    static inline engine::Ref<MissionEnemyBundles> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

    PoolTemplate arrowPointerTemplate;
    std::map<int, engine::Ref<EnemyPool>> pools;  // by template id
    std::vector<std::string> preparedModels;      // tried, prepared or without a preparation
    size_t nextStep = 0;                          // of the model being prepared
    std::vector<TemplatePreparations::Prepared> prepared;

private:
    engine::Routine FetchTemplate(std::string bundleName, std::string assetName,
                                  const engine::Template** into);
    EnemyPool& CreatePool(bool zombie, int targetID);
};
