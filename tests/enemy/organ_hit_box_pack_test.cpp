// The shipped enemies' organ hit boxes, on a target of a map in play: each
// organ marker carries the collider hit box of its zone with the running
// mission's values, a hit on it applies the zone's damage, counter and bonus
// with its cloud, and no cast of the game meets it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/math/ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/weapon/camera_holder.h"
#include "game/shot/hit_box_type.h"
#include "game/shot/resolver/as_bullet_hiter.h"
#include "game/shot/resolver/bullet_helper.h"
#include "game/shot/resolver/hit_info_cloud.h"
#include "game/shot/resolver/shot_tuning.h"
#include "tests/mission/shipped_map_play.h"

// A named namespace: the folder's tests are compiled together.
namespace organ_hit_box {

// Takes one organ zone at a time through a real shot on a living target. Each row ties a zone to
// two member pointers, one for the player's saved counter and one for the mission's bonus, so a
// single test body serves all three. The test starts play, finds the zone's hit box, aims a ray at
// it from the first-person camera and passes the resulting hit to the hit box. Hit points, counter
// and bonus are read before that call, because only their changes are compared afterwards.
struct OrganCase {
    const char* name;
    HitBoxType zone;
    int PrefsContainer::*count;
    int MissionProgressController::*bonus;
};

class OrganHitBoxPackTest : public missiontest::ShippedMapPlayTest,
                            public ::testing::WithParamInterface<OrganCase> {
protected:
    // Collects every match instead of stopping at the first, so the caller can tell a missing hit
    // box (size 0) from a doubled one (size 2). The pointers stay owned by the enemy's objects.
    static std::vector<AS_BulletHiter*> OrgansOf(const NavPointEnemyController& enemy, HitBoxType zone) {
        std::vector<AS_BulletHiter*> found;
        for (AS_BulletHiter* organ : enemy.gameObject().GetComponentsInChildren<AS_BulletHiter>(true)) {
            if (organ->hitInfo.type == zone) found.push_back(organ);
        }
        return found;
    }
};

TEST_P(OrganHitBoxPackTest, AHitOnTheOrgansColliderAppliesItsZone) {
    const OrganCase& c = GetParam();
    // A fatal failure inside a helper leaves only the helper. The wrapper ends this test too,
    // before it looks for a target on a map that did not start.
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    NavPointEnemyController* target = LivingTarget();
    ASSERT_TRUE(target);
    const std::vector<AS_BulletHiter*> organs = OrgansOf(*target, c.zone);
    // This has to be fatal, since taking the front of an empty vector is undefined.
    ASSERT_EQ(organs.size(), 1u) << "one hit box of the zone on the target";
    AS_BulletHiter& organ = *organs.front();
    EXPECT_EQ(organ.gameObject().tag(), c.name) << "on the organ's marker";
    EXPECT_EQ(organ.enemyController.Get(), target);
    // The expected numbers come from the tuning keys at run time, so the check follows whatever
    // values the mission has loaded.
    const ShotTuning::ZoneKeys& values = *ShotTuning::KeysOf(c.zone);
    EXPECT_FLOAT_EQ(organ.hitInfo.modifier, values.damage.Get()) << "the mission's value of the zone";
    EXPECT_EQ(organ.hitInfo.bonusGold, values.gold.Get());

    const engine::Collider* collider = organ.GetComponent<engine::Collider>();
    ASSERT_TRUE(collider);
    const engine::Vector3 eye = CameraHolder::GetFPSCam()->transform().position();
    const engine::Vector3 toOrgan = organ.transform().position() - eye;
    const float reach = toOrgan.magnitude();
    const engine::Ray ray{eye, toOrgan.normalized()};
    engine::RaycastHit hit;
    // This asks the one collider directly, with no layer mask, and fills the hit used for the shot
    // below. The extra unit of reach leaves room for a surface slightly beyond the marker's
    // centre.
    ASSERT_TRUE(collider->Raycast(ray, hit, reach + 1)) << "the collider is where the organ is";
    for (const int mask :
         {BulletHelper::kObstacleLayerMask, engine::Physics::DefaultRaycastLayers, 1 /* the views' rays */}) {
        engine::RaycastHit met;
        const bool blocked = engine::Physics::Raycast(ray, met, reach + 1, mask);
        // Something else on the map may stop the ray, and that is fine. Only meeting this very
        // collider counts as a failure.
        EXPECT_FALSE(blocked && met.collider() == collider) << "a cast of mask " << mask << " passes it";
    }

    const float hpBefore = target->stats.hp;
    // Worked out before the hit, with the same target, to serve as the expected loss. It must be
    // above zero, or a hit that did nothing would pass.
    const float damage = organ.CalculateDamage(*target);
    ASSERT_GT(damage, 0) << "the loaded gun's damage";
    const int countBefore = PlayerData::prefs().*c.count;
    MissionProgressController* progress = MissionProgressController::instance.Get();
    ASSERT_TRUE(progress);
    const int bonusBefore = progress->*c.bonus;
    organ.Hit(hit);
    // The results are read one frame later, so whatever the hit sets off during that frame is
    // included.
    engine.RunFrame(1.0f / 60);

    // The whole damage has to come off. With 100 hit points and 250 damage the check needs -150,
    // so stopping at zero would fail it.
    EXPECT_FLOAT_EQ(hpBefore - target->stats.hp, damage);
    EXPECT_EQ(PlayerData::prefs().*c.count, countBefore + 1);
    EXPECT_EQ(progress->*c.bonus, bonusBefore + values.gold.Get());
    EXPECT_TRUE(engine::FindObjectOfType<HitInfoCloud>()) << "the zone's cloud over the organ";
}

// The row's name does two jobs: it is the tag expected on the marker and the suffix of the test's
// name, which GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Organs, OrganHitBoxPackTest,
    ::testing::Values(OrganCase{"BrainShot", HitBoxType::BrainShot, &PrefsContainer::brainShotsCount,
                                &MissionProgressController::brainShotsBonus},
                      OrganCase{"HeartShot", HitBoxType::HeartShot, &PrefsContainer::heartShotsCount,
                                &MissionProgressController::heartShotsBonus},
                      OrganCase{"LungShot", HitBoxType::LungShot, &PrefsContainer::lungShotsCount,
                                &MissionProgressController::lungShotsBonus}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace organ_hit_box
