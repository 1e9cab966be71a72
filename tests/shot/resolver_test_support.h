#pragma once
// A mission scene for the shot resolver: the mission, its progress, spawn
// registry, weapon and saved record, and enemies standing on the shot's line
// whose body is a skinned stack of tagged sheets (so one ray meets several
// zones of one body) with organ sheets behind it.

#include <memory>
#include <string>
#include <vector>

#include "content/code/core/core_templates.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/bonuses.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/weapon.h"
#include "game/shot/resolver/bullet_helper.h"
#include "game/shot/resolver/hit_boxes.h"
#include "tests/shot/meshcast_test_support.h"

namespace shottest {

// An enemy that only stands where it is put.
class StandingTarget final : public NavPointEnemyController {
public:
    [[nodiscard]] float TimeToQTE() override { return 0; }
};

// One sheet of an enemy, `depth` behind the enemy's front along +z.
struct Sheet {
    HitBoxType zone;
    float depth;
};

struct ShotEnemy {
    StandingTarget* controller = nullptr;
    DRCMesh* body = nullptr;
    std::vector<SRCMesh*> organs;
    EnemyProperties* properties = nullptr;
};

inline constexpr int kGunDamage = 100;
inline constexpr int kTargetID = 7;
inline constexpr int kDecoyID = 9;

class ResolverScene : public MeshCastScene {
protected:
    void SetUp() override {
        MeshCastScene::SetUp();
        content::RegisterCoreTemplates();
        mission = &GameObject::Create("mission").AddComponent<MissionInitializer>();
        progress = &GameObject::Create("progress").AddComponent<MissionProgressController>();
        spawner = &GameObject::Create("spawner").AddComponent<SpawnController>();
        weapon = &GameObject::Create("weapon").AddComponent<Weapon>();
        Weapon::instance = weapon;
        weapon->gun.damage = kGunDamage;
        PlayerPrefsController::prefsContainer.emplace();
        Mission(HitBoxType::Any);
    }
    void TearDown() override {
        PlayerPrefsController::prefsContainer.reset();
        engine::Resources::ClearRegistrations();
        MeshCastScene::TearDown();
    }

    // The running mission's required zone and kind, and its zone table.
    void Mission(HitBoxType killType, bool boss = false, int targetID = kTargetID) {
        mission->thisMission.killType = killType;
        mission->thisMission.type = boss ? MissionModes::Boss : MissionModes::Mission;
        mission->thisMission.targetEnemy.enemyID = targetID;
        mission->thisMission.targetsToKill = 1;
        // Armed as the mission set-up arms it: one target on the map, one kill needed.
        progress->InitializeMissionConditions(targetID, 1, killType, 0, 1);
        HitBoxes::Init();
    }

    // An enemy `z` along the shot's line (and as far from the player at the
    // origin), its body sheets and its organ sheets; set up as at its spawn.
    ShotEnemy Enemy(float z, int id, float hp, const std::vector<Sheet>& skin,
                    const std::vector<Sheet>& organs = {}, bool decoy = false) {
        GameObject& root = GameObject::Create("enemy");
        root.transform().SetPosition({0, 0, z});
        ShotEnemy enemy;
        enemy.controller = &root.AddComponent<StandingTarget>();
        enemy.controller->stats.id = id;
        enemy.controller->stats.hp = hp;
        enemy.controller->stats.maxHP = hp;
        enemy.body = &SkinSheets(root, skin);
        enemy.body->enemyController = enemy.controller;
        for (const Sheet& sheet : organs) {
            SRCMesh& organ = MakeRigid(FacingSquare(sheet.depth), {0, 0, z}, TagOf(sheet.zone));
            organ.transform().SetParent(&root.transform(), true);
            organ.rootTransform = &root.transform();
            organ.hitboxType = sheet.zone;
            organ.enemyController = enemy.controller;
            enemy.organs.push_back(&organ);
        }
        enemy.properties = &root.AddComponent<EnemyProperties>();
        enemy.properties->skinnedMeshHitbox = enemy.body;
        for (SRCMesh* organ : enemy.organs) enemy.properties->organHitboxes.emplace_back(organ);
        enemy.controller->properties = enemy.properties;
        engine.RunFrame();
        enemy.properties->Init(2);
        (decoy ? spawner->fakeEnemies : spawner->targetEnemies).emplace_back(enemy.controller);
        return enemy;
    }

    // The id of a zone's name in the shipped tag list.
    static int TagOf(HitBoxType zone) {
        for (int i = 0; i < DRCS::TagsCount(); ++i) {
            if (DRCS::GetTag(i) == HitBoxes::NameOf(zone)) return i;
        }
        return 0;
    }

    // A skinned body of one bone: a square sheet per entry, facing the shot.
    DRCMesh& SkinSheets(GameObject& root, const std::vector<Sheet>& sheets) {
        GameObject& boneObject = GameObject::Create("bone");
        boneObject.transform().SetParent(&root.transform(), false);
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        std::vector<int> tags;
        for (const Sheet& sheet : sheets) {
            for (Vector3 corner : FacingSquare(sheet.depth)) {
                triangles.push_back(static_cast<int>(vertices.size()));
                vertices.push_back(corner);
            }
            tags.insert(tags.end(), 2, TagOf(sheet.zone));
        }
        std::vector<engine::BoneWeight> weights(vertices.size());
        for (engine::BoneWeight& weight : weights) weight.weight0 = 1;
        auto mesh = std::make_shared<engine::Mesh>("sheets");
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        mesh->SetBoneWeights(std::move(weights));
        mesh->SetBindposes(
            {boneObject.transform().worldToLocalMatrix() * root.transform().localToWorldMatrix()});
        auto& skin = root.AddComponent<engine::SkinnedMeshRenderer>();
        skin.SetSharedMesh(mesh);
        skin.SetBones({engine::Ref<engine::Transform>(&boneObject.transform())});
        skin.SetRootBone(&boneObject.transform());
        auto& body = root.AddComponent<DRCMesh>();
        body.Initialize(&skin, &root.transform());
        body.SetTrianglesTags(tags);
        return body;
    }

    // The shot along +z from the player at the origin, at height y.
    static DRCRay Shot(float y = 0) { return DRCRay({0.1f, y, 0}, {0, 0, 1}); }

    [[nodiscard]] static int ZoneCounters() {
        const PrefsContainer& prefs = *PlayerPrefsController::prefsContainer;
        return prefs.headShotsCount + prefs.brainShotsCount + prefs.heartShotsCount + prefs.lungShotsCount;
    }
    [[nodiscard]] int ZoneBonuses() const {
        return progress->headShotsBonus + progress->brainShotsBonus + progress->heartShotsBonus +
               progress->lungShotsBonus;
    }

    MissionInitializer* mission = nullptr;
    MissionProgressController* progress = nullptr;
    SpawnController* spawner = nullptr;
    Weapon* weapon = nullptr;
};

}  // namespace shottest
