// The shipped mesh ray-cast demo scene: what the shooter, the console and the
// projectiles read is there, wired and found.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "game/shot/meshcast/drcs.h"
#include "game/tools/raycast/projectile.h"
#include "game/tools/raycast/ui_manager.h"
#include "tests/tools/raycast_demo_test_support.h"

namespace {

using engine::GameObject;
using raycasttest::RayCastDemoScene;

// Both tests inspect the scene right after the fixture has loaded it and run one frame, so
// start-up wiring has happened but no shot has been fired. The first follows the shooter's
// references, weapon readiness, labels and animator states; the second checks the registered
// targets, then builds the projectile templates. Objects are looked up by name through a helper
// that throws when the name is absent, so renaming a scene object ends the test there.
TEST_F(RayCastDemoScene, TheSceneHoldsWhatTheShooterFinds) {
    Quorrel& shooter = Shooter();
    EXPECT_TRUE(shooter.cam);
    EXPECT_TRUE(shooter.anim);
    EXPECT_EQ(shooter.settingMenu.Get(), &Object("PanelSideMenu"));
    EXPECT_EQ(shooter.crosshair.Get(), &Object("Crosshair"));
    EXPECT_EQ(shooter.dbgTime.Get(), &Object("DebugTimeConsole"));
    EXPECT_NE(shooter.uiManager.Get(), nullptr);
    for (FireType type : {FireType::RayCast, FireType::RayCastAll, FireType::Shotgun, FireType::ShotgunAll,
                          FireType::Projectile}) {
        EXPECT_TRUE(shooter.CanFire(type)) << FireTypeName(type);
    }
    EXPECT_TRUE(shooter.CanThrowGrenade());
    for (const char* label : {"FireType", "PassingWalls", "RaycastDistance"}) {
        EXPECT_NE(Object(label).GetComponent<engine::Text>(), nullptr) << label;
    }
    // An exact count: adding or removing a console label in the scene means changing this number
    // too.
    EXPECT_EQ(shooter.uiManager->labels.size(), 11U);
    EXPECT_EQ(LabelText("MTState"), "Multi-Threading: disabled") << "the console prints the switch at start";
    EXPECT_TRUE(shooter.anim->GetCurrentAnimatorStateInfo(0).IsName("Fire"));
    EXPECT_FALSE(Object("PanelSideMenu").GetComponent<engine::Animator>()->GetBool("visible"));
}

TEST_F(RayCastDemoScene, TheTargetsAreRegisteredWithTheirZonesAndTheTemplatesBuild) {
    EXPECT_EQ(DRCS::GetSkinnedObjectsCount(), 3);
    EXPECT_EQ(DRCS::GetRigidObjectsCount(), 1);
    auto* body = Object("SkinnedTarget").GetComponent<DRCMesh>();
    EXPECT_TRUE(body->CanStickObjectToMesh());
    bool hasHead = false;
    // The mesh holds numeric tags, so each is turned back into its name through DRCS. One triangle
    // tagged head is enough, and after it the || skips the remaining lookups.
    for (int tag : body->TrianglesTags()) hasHead = hasHead || DRCS::GetTag(tag) == "head";
    EXPECT_TRUE(hasHead);

    for (const char* path : {content::kDemoBulletTemplate, content::kDemoGrenadeTemplate}) {
        GameObject& copy = engine::Instantiate(*engine::Resources::LoadTemplate(path));
        EXPECT_NE(copy.GetComponent<Projectile>(), nullptr) << path;
    }
    GameObject& grenade =
        engine::Instantiate(*engine::Resources::LoadTemplate(content::kDemoGrenadeTemplate));
    // Only the grenade must carry a sound and an explosion effect; the loop above asks nothing of
    // either template beyond a Projectile.
    EXPECT_NE(grenade.GetComponent<Projectile>()->hit, nullptr) << "the explosion sound";
    EXPECT_NE(grenade.GetComponent<Projectile>()->explosionPS, nullptr);
}

}  // namespace
