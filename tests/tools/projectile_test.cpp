// The demo projectile: the per-frame sweep from the old to the new position,
// a bullet applying its hits once, a grenade exploding once and listing what
// its blast reaches, and the life time that ends both.

#include "game/tools/raycast/projectile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/tools/raycast_demo_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/core/static_reset.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/src_mesh.h"
#include "game/tools/raycast/demo_target.h"
#include "game/tools/raycast/ui_manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds by hand the little a projectile needs: the mesh registry, a console with a hit list, and
// two effect templates. Each test then adds its own boxes with Box and shots with Launch, and
// reads the outcome from the targets' messages, the console text and the number of clones.
class ProjectileTest : public ::testing::Test {
protected:
    ProjectileTest() {
        ResetGameStatics();
        // The registry reads the shipped tag names; a hit needs its triangle's tag.
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        GameObject::Create("registry").AddComponent<DRCS>();
        GameObject& console = GameObject::Create("console");
        ui = &console.AddComponent<UIManager>();
        GameObject& list = GameObject::Create("list");
        ui->multiHitsConsole = list.AddComponent<engine::Text>();
        // Empty templates are enough, since the tests only look at the clones' names and
        // positions. A clone is named after the last part of the path, so this one is found as
        // "Explosion(Clone)".
        engine::Resources::RegisterTemplate("Test/Explosion", [](GameObject&) {});
        engine::Resources::RegisterTemplate("Test/HitPS", [](GameObject&) {});
    }
    ~ProjectileTest() override {
        engine::Resources::ClearRegistrations();
        ResetGameStatics();
    }

    // A rigid box `size` across at `position`, a demo target on it.
    DemoTarget& Box(const char* name, Vector3 position, float size = 1) {
        GameObject& root = GameObject::Create(name);
        root.transform().SetPosition(position);
        root.AddComponent<engine::MeshFilter>().SetSharedMesh(content::DemoBoxMesh(name, size));
        auto& renderer = root.AddComponent<engine::MeshRenderer>();
        auto& organ = root.AddComponent<SRCMesh>();
        organ.Initialize(&renderer, &root.transform());
        // One tag per triangle: a box has six faces of two triangles, so twelve entries, all with
        // tag index 0.
        organ.SetTrianglesTags(std::vector<int>(12, 0));
        return root.AddComponent<DemoTarget>();
    }
    // A projectile at the origin flying along +z, initialised as the shooters do.
    Projectile& Launch(ProjectileType type, float speed, bool physics = true) {
        GameObject& root = GameObject::Create(type == ProjectileType::grenade ? "grenade" : "bullet");
        auto& projectile = root.AddComponent<Projectile>();
        projectile.explosionPS = engine::Resources::LoadTemplate("Test/Explosion");
        projectile.spawnExplosionPS = true;
        projectile.hitPS = engine::Resources::LoadTemplate("Test/HitPS");
        projectile.Init(0.2f, speed, physics, false, type);
        return projectile;
    }
    // Counts exact name matches over the transforms, so a clone has to be asked for with its
    // "(Clone)" ending.
    static int CountNamed(const std::string& name) {
        int count = 0;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
            count += t->name() == name;
        return count;
    }

    engine::Engine engine;
    UIManager* ui = nullptr;
};

// Each box must hear exactly one "Kill". A second explosion at the far box would show up as a
// second clone and as repeated messages, as both boxes lie within reach of one blast.
TEST_F(ProjectileTest, AGrenadeMeetingTwoMeshesInOneSweepExplodesOnceAtTheNearer) {
    DemoTarget& near = Box("Near", {0, 0, 4});
    DemoTarget& far = Box("Far", {0, 0, 6});
    // Twelve units a physics step: one sweep reaches past both boxes.
    engine::Ref<Projectile> grenade = Launch(ProjectileType::grenade, 600);
    engine.RunFrames(3);
    EXPECT_FALSE(grenade);
    EXPECT_EQ(CountNamed("Explosion(Clone)"), 1);
    GameObject* blast = GameObject::Find("Explosion(Clone)");
    ASSERT_NE(blast, nullptr);
    // The near box is one unit across at z 4, so its face is at 3.5; the far face is at 5.5. The
    // tolerance of 0.25 cannot confuse the two.
    EXPECT_NEAR(blast->transform().position().z, 3.5f, 0.25f) << "at the near box's face, not the far one";
    EXPECT_EQ(near.received, std::vector<std::string>{"Kill"});
    EXPECT_EQ(far.received, std::vector<std::string>{"Kill"}) << "the far box is inside the blast";
    EXPECT_EQ(ui->multiHitsConsole->text, "You hit: Near\nYou hit: Far\n");
}

TEST_F(ProjectileTest, ALifeTimeWithoutHitsEndsAGrenadeInABlastAndABulletQuietly) {
    struct Case {
        const char* name;
        ProjectileType type;
        int explosions;
    };
    const Case cases[] = {{"grenade", ProjectileType::grenade, 1}, {"bullet", ProjectileType::bullet, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing here removes the blast of an earlier case, so only the difference counts: the
        // grenade goes from 0 to 1, then the bullet starts at 1 and stays at 1.
        const int before = CountNamed("Explosion(Clone)");
        engine::Ref<Projectile> shot = Launch(c.type, 5);
        engine.RunFrames(114);  // 1.9 s
        EXPECT_TRUE(shot);
        // At 60 frames a second, 114 frames are 1.9 s and these twelve bring it to 2.1 s, so the
        // two checks close in on the two-second limit from both sides.
        engine.RunFrames(12);
        EXPECT_FALSE(shot) << "two seconds is the default life time";
        EXPECT_EQ(CountNamed("Explosion(Clone)") - before, c.explosions);
    }
}

TEST_F(ProjectileTest, ABulletAppliesItsFirstHitsOnceAndFliesOnWithoutTesting) {
    DemoTarget& first = Box("First", {0, 0, 3});
    DemoTarget& second = Box("Second", {0, 0, 8});
    engine::Ref<Projectile> bullet = Launch(ProjectileType::bullet, 30);
    // One second at 30 units a second carries the bullet far beyond the second box at z 8, yet
    // stays under the two-second life time. The second box is therefore missed for want of a
    // sweep, not of distance, and the bullet is still there to check.
    engine.RunFrames(60);
    EXPECT_EQ(first.received, std::vector<std::string>{"ApplyDamage"});
    EXPECT_EQ(second.received, std::vector<std::string>{}) << "no sweep after the first hits";
    EXPECT_TRUE(bullet) << "without destroyProjectile it lives on";
    EXPECT_EQ(CountNamed("HitPS(Clone)"), 1);
    EXPECT_EQ(ui->multiHitsConsole->text, "You hit: First\n");
}

// The box spans z -0.75 to -0.45, wholly behind the muzzle at the origin. A sweep that starts at z
// -1 crosses it; one that starts at the muzzle and moves forward cannot.
TEST_F(ProjectileTest, WithPhysicsTheFirstSweepStartsOneUnitBehindTheMuzzle) {
    struct Case {
        const char* name;
        bool physics;
        size_t messages;
    };
    const Case cases[] = {{"physics", true, 1}, {"moved by itself", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoTarget& behind = Box("Behind", {0, 0, -0.6f}, 0.3f);  // between one unit back and the muzzle
        Launch(ProjectileType::bullet, 1, c.physics).destroyProjectile = true;
        engine.RunFrame();
        EXPECT_EQ(behind.received.size(), c.messages);
        // The next case puts a box of the same name in the same place, so this one is destroyed
        // and a frame run to have it gone first.
        engine::Destroy(behind.gameObject());
        engine.RunFrame();
    }
}

}  // namespace
