// The crosshair detection: a ray each physics step through the mesh-cast
// registry, focus events once per change, the card cleared 0.4 s after the
// last hit, the shot look chosen.

#include "game/enemy/enemy_detect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemy/enemy_gui_info.h"
#include "game/enemy/enemy_properties.h"
#include "game/fx/scene_lut.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/src_mesh.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;

// A closed 2 x 2 x 2 box around the origin, every face wound to face outwards
// (the mesh cast sees front faces only).
std::vector<Vector3> BoxCorners() {
    struct Face {
        Vector3 n, a, b;  // outward normal and two in-plane axes with b x a = n
    };
    const Face faces[] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                          {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    std::vector<Vector3> corners;
    for (const Face& f : faces) {
        const Vector3 c = f.n;
        for (Vector3 p :
             {c - f.a - f.b, c - f.a + f.b, c + f.a - f.b, c + f.a - f.b, c - f.a + f.b, c + f.a + f.b})
            corners.push_back(p);
    }
    return corners;
}

class EnemyDetectTest : public EnemyTest {
protected:
    EnemyDetectTest() {
        // The registry's triangle tag names come from the content pack: a hit
        // on a body names its zone, and without the names the cast fails.
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        registry = &Make<DRCS>("registry");
        spawner = &Make<SpawnController>("spawn");
        auto& mission = Make<MissionInitializer>("mission");
        mission.thisMission.minimalTargetShots = 2;
        lut = &Make<LUTSystem::SceneLUT>("lut");
        mission.sceneLUT = lut;
        GameController::inGameControlActive = true;
        eye = &engine::GameObject::Create("camera").transform();
        card = &Make<EnemyGUIInfo>("card");
        card->hpBar = &Make<HPBar>("cardBar");
        detect = &Make<EnemyDetect>("detect");
        detect->enemyInfo = card;
        detect->Init(*eye);
        EnemyDetect::onDetected.Add("count", [this] { ++detectedEvents; });
        EnemyDetect::onFocusLost.Add("count", [this] { ++lostEvents; });
    }

    // A mission enemy whose body hit mesh is a 2 x 2 x 2 box at `position`.
    GroundNavPointEnemyController& Target(Vector3 position, float hp = 50) {
        TestEnemy enemy = MakeEnemy(position);
        GroundNavPointEnemyController& controller = *enemy.controller;
        controller.stats.hp = controller.stats.maxHP = hp;
        controller.boundSize = 8;
        controller.properties = &controller.gameObject().AddComponent<EnemyProperties>();
        engine::GameObject& body = engine::GameObject::Create("bodyHitBox");
        body.transform().SetParent(&controller.transform(), false);
        auto mesh = std::make_shared<engine::Mesh>("box");
        const std::vector<Vector3> corners = BoxCorners();
        std::vector<int> indices(corners.size());
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
        mesh->SetVertices(corners);
        mesh->SetTriangles(indices);
        body.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        auto& hitBox = body.AddComponent<SRCMesh>();
        hitBox.Initialize(&body.AddComponent<engine::MeshRenderer>(), &controller.transform());
        hitBox.SetTrianglesTags(std::vector<int>(corners.size() / 3, DRCS::BODY_TAG));
        controller.bodyHitBox = &hitBox;
        spawner->targetEnemies.emplace_back(&controller);
        return controller;
    }

    void Look(Vector3 at) { eye->SetRotation(engine::Quaternion::LookRotation(at - eye->position())); }
    void Steps(int count) { engine.RunFrames(count, 0.02f); }

    DRCS* registry = nullptr;
    SpawnController* spawner = nullptr;
    engine::Transform* eye = nullptr;
    EnemyGUIInfo* card = nullptr;
    EnemyDetect* detect = nullptr;
    LUTSystem::SceneLUT* lut = nullptr;
    int detectedEvents = 0;
    int lostEvents = 0;
};

TEST_F(EnemyDetectTest, FocusIsRaisedOnceAndTheCardClearsAfterFourTenths) {
    auto& enemy = Target({0, 0, 30});
    Look({0, 0, 30});
    Steps(5);
    EXPECT_EQ(detectedEvents, 1);
    EXPECT_NEAR(EnemyDetect::hitDistance, 29, 1e-3f);
    EXPECT_EQ(EnemyDetect::boundsSize, 8);
    EXPECT_EQ(card->currentEnemy.Get(), &enemy);
    EXPECT_TRUE(enemy.properties->detected) << "outlined";
    EXPECT_EQ(card->hpBar->Dividers(), 1) << "two shots needed: one mark";
    Look({0, 50, 30});
    Steps(5);
    EXPECT_EQ(lostEvents, 1);
    EXPECT_EQ(EnemyDetect::hitDistance, 0);
    EXPECT_EQ(card->currentEnemy.Get(), &enemy) << "the card lingers";
    Steps(20);
    EXPECT_FALSE(card->currentEnemy) << "cleared 0.4 s after the last hit";
    EXPECT_FALSE(enemy.properties->detected);
    EXPECT_EQ(lostEvents, 1);
}

// The body's own checks: the first-person camera's forward ray against the
// body bounds enlarged by AddTosizeBounds, no farther than the detection's
// last hit (a camera inside the box always sees it); the mesh check by the
// detected id.
TEST_F(EnemyDetectTest, TheBodysBoxCheckUsesTheEnlargedBoundsWithinTheHitDistance) {
    CameraHolder::fpsCloseDistanceCamera = &eye->gameObject().AddComponent<engine::Camera>();
    auto& enemy = Target({0, 0, 30});
    EnemyProperties& body = *enemy.properties;
    body._renderer = enemy.bodyHitBox->GetComponent<engine::Renderer>();
    body.AddTosizeBounds = {2, 2, 2};  // the box reaches 2 units round the enemy
    struct Case {
        const char* name;
        Vector3 from, lookAt;
        float hitDistance;
        bool detected;
    };
    const Case cases[] = {
        {"at the body, nearer than the hit", {}, {0, 0, 30}, 29, true},
        {"at the body, beyond the hit", {}, {0, 0, 30}, 20, false},
        {"at the body, no hit yet", {}, {0, 0, 30}, 0, false},
        {"beside the body, inside the enlargement", {}, {1.8f, 0, 30}, 29, true},
        {"beside the enlargement", {}, {2.5f, 0, 30}, 29, false},
        {"from inside the box", {0, 0, 29}, {0, 0, 40}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eye->SetPosition(c.from);
        Look(c.lookAt);
        EnemyDetect::hitDistance = c.hitDistance;
        EXPECT_EQ(body.BoxDetected(), c.detected);
    }
    eye->SetPosition({});
    Steps(1);  // the body takes its id before its first frame
    EnemyDetect::IdEnemy = static_cast<float>(body.id);
    EXPECT_TRUE(body.MeshDetected());
    EnemyDetect::IdEnemy = static_cast<float>(body.id + 1);
    EXPECT_FALSE(body.MeshDetected());
}

TEST_F(EnemyDetectTest, SweepingFromOneEnemyToAnotherRaisesNoEvent) {
    auto& a = Target({-3, 0, 30});
    auto& b = Target({3, 0, 30});
    Look({-3, 0, 30});
    Steps(2);
    Look({3, 0, 30});
    Steps(2);
    EXPECT_EQ(detectedEvents, 1);
    EXPECT_EQ(lostEvents, 0);
    EXPECT_FALSE(a.properties->detected);
    EXPECT_TRUE(b.properties->detected);
    EXPECT_EQ(card->currentEnemy.Get(), &b);
}

TEST_F(EnemyDetectTest, ReachAndObstacles) {
    struct Case {
        const char* name;
        float distance;
        bool wall;
        bool detected;
    };
    // The registry takes only enemies nearer the player (the camera here)
    // than the reach, so the distances are the enemies' own.
    const std::vector<Case> cases = {
        {"399 away", 399, false, true},
        {"401 away", 401, false, false},
        {"behind a wall", 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& enemy = Target({0, 0, c.distance});
        engine::GameObject* wall = nullptr;
        if (c.wall) {
            wall = &engine::GameObject::Create("wall");
            wall->transform().SetPosition({0, 0, 10});
            wall->AddComponent<engine::BoxCollider>().size = {10, 10, 1};
            registry->mask = 1 << wall->layer();
        }
        Look({0, 0, c.distance});
        Steps(2);
        EXPECT_EQ(detect->detected, c.detected);
        EXPECT_EQ(EnemyDetect::hitDistance > 0, c.detected);
        engine::Destroy(enemy.gameObject());
        if (wall) engine::Destroy(*wall);
        Steps(30);
    }
}

TEST_F(EnemyDetectTest, TheShotLookFollowsTheCrosshairAndZoomClearsTheCard) {
    lut->shootLutSettings.lutTex = std::make_shared<engine::Texture2D>(4, 4);
    lut->customsShootLutSettings.lutTex = std::make_shared<engine::Texture2D>(4, 4);
    Weapon::PostShoot.Fire();
    EXPECT_EQ(lut->blendLut, lut->shootLutSettings.lutTex) << "empty terrain";
    Target({0, 0, 30});
    Look({0, 0, 30});
    Steps(2);
    Weapon::PostShoot.Fire();
    EXPECT_EQ(lut->blendLut, lut->customsShootLutSettings.lutTex) << "an enemy under the crosshair";
    Weapon::onScopeEnabled.Fire();
    EXPECT_FALSE(card->currentEnemy);
    EXPECT_FALSE(detect->detected);
    EXPECT_EQ(lostEvents, 0) << "a zoom clears without a focus event";
    Steps(1);
    EXPECT_EQ(detectedEvents, 2) << "found again at the next step";
}

}  // namespace
}  // namespace enemytest
