// The registry and its ray front end: registration, the tag names, the
// obstacle ray with the mesh casts, the grouped form and the frame cache, the
// detection ray, and the worker path against the main path.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/physics/box_collider.h"
#include "engine/threads/thread_pool.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/look/player_move_controller.h"
#include "tests/shot/meshcast_test_support.h"

namespace shottest {
namespace {

// A mesh whose cast steps fail on demand.
class FailingMesh : public DRCM {
public:
    bool RayCast(const DRCRay&, float, DRCHitInfoRef&) override { throw std::runtime_error("broken mesh"); }
    void PreProcessRCMT(const DRCRay&, float) override { toProcess = true; }
    void RayCastRCMT(const DRCRay&, float) override { throw std::runtime_error("broken worker"); }
    void PreProcessSCMT(float, Vector3, Vector3) override { toProcess = true; }
    void SphereCastMT(float, Vector3, Vector3) override { throw std::runtime_error("broken sweep"); }
};

class RegistryTest : public MeshCastScene {
protected:
    void Wall(float z, Vector3 size = {10, 10, 1}) {
        GameObject& wall = GameObject::Create("wall");
        wall.SetTag("Wall");
        wall.transform().SetPosition({0, 0, z});
        wall.AddComponent<engine::BoxCollider>().size = size;
        registry->mask = 1 << wall.layer();
    }
    static std::vector<float> Distances(const std::vector<DRCHitInfoRef>& hits) {
        std::vector<float> out;
        for (const auto& h : hits) out.push_back(h->hitDistance);
        return out;
    }
    const DRCRay ray{{0.3f, 0.2f, -10}, {0, 0, 1}};
};

TEST_F(RegistryTest, MeshesRegisterWhenStartedAndLeaveWhenDestroyed) {
    SRCMesh& a = MakeRigid(FacingSquare(), {0, 0, 5});
    SRCMesh& b = MakeRigid(FacingSquare(), {0, 0, 6});
    EXPECT_EQ(DRCS::GetObjectsCount(), 2);
    EXPECT_EQ(DRCS::GetRigidObjectsCount(), 2);
    EXPECT_EQ(DRCS::GetSkinnedObjectsCount(), 0);
    b.RemoveComponent();
    ASSERT_EQ(DRCS::GetObjects().size(), 1u);
    EXPECT_EQ(DRCS::GetObjects()[0].Get(), &a);
    DRCS::Remove(&b);  // absent: nothing happens
    EXPECT_EQ(DRCS::GetObjectsCount(), 1);
}

TEST_F(RegistryTest, TheTagNamesLoadOnceHowEverManyRegistriesAreMade) {
    const std::vector<std::string> first = DRCS::Tags();
    ASSERT_GT(first.size(), static_cast<size_t>(DRCS::HEAD_TAG));
    EXPECT_EQ(DRCS::GetTag(DRCS::BODY_TAG), "BodyShot");
    EXPECT_EQ(DRCS::GetTag(DRCS::HEAD_TAG), "HeadShot");
    GameObject::Create("next scene's registry").AddComponent<DRCS>();
    EXPECT_EQ(DRCS::Tags(), first) << "a second registry must not append the names again";
    EXPECT_THROW((void)DRCS::GetTag(DRCS::TagsCount()), std::out_of_range);
}

TEST_F(RegistryTest, HitsComeNearestFirstWithTheObstacleLast) {
    MakeRigid(FacingSquare(), {0, 0, 8});
    MakeRigid(FacingSquare(), {0, 0, 2});
    MakeRigid(FacingSquare(), {0, 0, 30});  // behind the wall
    Wall(20);
    struct Case {
        const char* name;
        bool ignoreColliders;
        float distance;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"meshes before the wall, then the wall", false, 100, {12, 18, 29.5f}},
        {"ignoring colliders keeps the mesh behind, the wall still last", true, 100, {12, 18, 40, 29.5f}},
        {"the distance bounds meshes and wall", false, 15, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DRCHitInfoRef> hits;
        ASSERT_TRUE(DRCS::RayCastAll(ray, c.distance, hits, c.ignoreColliders));
        EXPECT_EQ(Distances(hits), c.expected);
    }
    std::vector<DRCHitInfoRef> hits;
    ASSERT_TRUE(DRCS::RayCastAll(ray, 100, hits, false));
    EXPECT_EQ(hits.back()->hitObjectType, ObjectType::Collider);
    EXPECT_EQ(hits.back()->drcTag, "Wall");
    DRCHitInfoRef first;
    ASSERT_TRUE(DRCS::RayCast(ray, 100, first, false));
    EXPECT_FLOAT_EQ(first->hitDistance, 12);
    EXPECT_NE(first.get(), hits.front().get()) << "the single form hands out a copy";
}

TEST_F(RegistryTest, NothingHitNoAnswerAndAZeroDistanceCastsNothing) {
    std::vector<DRCHitInfoRef> hits;
    EXPECT_FALSE(DRCS::RayCastAll(ray, 100, hits, false));
    Wall(20);
    ASSERT_TRUE(DRCS::RayCastAll(ray, 100, hits, false));
    EXPECT_EQ(Distances(hits), std::vector<float>{29.5f}) << "the obstacle alone";
    MakeRigid(FacingSquare(), {0, 0, 2});
    std::vector<DRCHitInfoRef> untouched;
    EXPECT_FALSE(DRCS::RayCastAll(ray, 0, untouched, false));
    EXPECT_TRUE(untouched.empty());
}

// A ray that starts on a wall's face has an obstacle at distance 0: the
// meshes behind that wall are hidden, not shown through it.
TEST_F(RegistryTest, ARayStartingOnAWallSeesNothingBehindIt) {
    MakeRigid(FacingSquare(), {0, 0, 2});
    Wall(-8, {10, 10, 4});  // its near face at the ray's origin
    std::vector<DRCHitInfoRef> hits;
    ASSERT_TRUE(DRCS::RayCastAll(ray, 100, hits, false));
    ASSERT_EQ(hits.size(), 1u) << "the mesh behind the wall is not seen through it";
    EXPECT_EQ(hits[0]->hitObjectType, ObjectType::Collider);
    EXPECT_EQ(hits[0]->hitDistance, 0.0f);
}

TEST_F(RegistryTest, EqualDistancesKeepRegistryOrder) {
    SRCMesh& first = MakeRigid(FacingSquare(), {0, 0, 4});
    SRCMesh& second = MakeRigid(FacingSquare(), {0, 0, 4});
    std::vector<DRCHitInfoRef> hits;
    ASSERT_TRUE(DRCS::RayCastAll(ray, 100, hits, false));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->drcmObject.Get(), &first);
    EXPECT_EQ(hits[1]->drcmObject.Get(), &second);
}

// One broken mesh must cost only its own hit, on every path, and be reported once.
TEST_F(RegistryTest, AFailingMeshIsSkippedOnEveryPathAndReportedOnce) {
    MakeRigid(FacingSquare(), {0, 0, 4});
    auto& broken = GameObject::Create("broken").AddComponent<FailingMesh>();
    broken.rootTransform = &broken.transform();
    DRCS::Add(&broken);
    MakeRigid(FacingSquare(), {0, 0, 6});
    struct Case {
        const char* name;
        bool workers;
    };
    engine::LogCapture log;
    for (const Case& c : std::vector<Case>{{"main thread", false}, {"workers", true}}) {
        SCOPED_TRACE(c.name);
        registry->useMT = c.workers;
        for (int repeat = 0; repeat < 3; ++repeat) {
            std::vector<DRCHitInfoRef> hits;
            ASSERT_TRUE(DRCS::RayCastAll(ray, 100, hits, false));
            EXPECT_EQ(Distances(hits), (std::vector<float>{14, 16}));
        }
        std::vector<DRCHitInfoRef> swept;
        EXPECT_TRUE(DRCS::SphereCast(0.5f, {0.3f, 0.2f, -10}, {0.3f, 0.2f, 10}, swept))
            << "a throwing sweep ends too";
    }
    int reports = 0;
    for (const auto& entry : log.Entries()) {
        if (entry.text.find("broken") != std::string::npos && entry.level == engine::LogLevel::Error)
            ++reports;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(RegistryTest, TheGroupedFormCastsOnlyListedGroupsAndTheCacheLastsAFrame) {
    registry->cachingRays = true;
    engine.RunFrame();  // starts the cache clearing
    SRCMesh& red = MakeRigid(FacingSquare(), {0, 0, 4});
    red.DRCGroupID = "red";
    MakeRigid(FacingSquare(), {0, 0, 6});
    const std::vector<std::string> groups{"red"};
    std::vector<DRCHitInfoRef> first;
    ASSERT_TRUE(DRCS::RayCastAll(ray, 100, first, false, groups));
    EXPECT_EQ(Distances(first), std::vector<float>{14});
    red.transform().SetPosition({0, 0, 50});  // moved: only a fresh cast would see it
    std::vector<DRCHitInfoRef> cached;
    ASSERT_TRUE(DRCS::RayCastAll(ray, 100, cached, false, groups));
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].get(), first[0].get()) << "the same records from the cache";
    std::vector<DRCHitInfoRef> plain;
    ASSERT_TRUE(DRCS::RayCastAll(ray, 100, plain, false));
    EXPECT_EQ(plain[0].get(), first[0].get()) << "an equal plain cast finds the grouped entry";
    const std::vector<std::string> nobody{"blue"};
    EXPECT_FALSE(DRCS::RayCastAll(ray, 100, cached, false, nobody));
    red.transform().SetPosition({0, 0, 2});
    EXPECT_FALSE(DRCS::RayCastAll(ray, 100, cached, false, nobody)) << "a miss is remembered too";
    engine.RunFrame();
    std::vector<DRCHitInfoRef> fresh;
    ASSERT_TRUE(DRCS::RayCastAll(ray, 100, fresh, false, groups));
    EXPECT_EQ(Distances(fresh), std::vector<float>{12}) << "after the frame the cast is made afresh";
}

// The worker path must give exactly the main path's results, batch edges included.
TEST_F(RegistryTest, TheWorkerPathEqualsTheMainPathAcrossBatchSizes) {
    for (const int count : {1, 32, 33, 64}) {
        SCOPED_TRACE(std::to_string(count) + " meshes");
        ResetGameStatics();
        registry = &GameObject::Create("registry").AddComponent<DRCS>();
        for (int i = 0; i < count; ++i) {
            // Every third mesh turned away (no hit), the rest spread along the ray.
            SRCMesh& mesh =
                MakeRigid(FacingSquare(), {0, 0, 2.0f + 0.5f * static_cast<float>((i * 7) % count)});
            if (i % 3 == 2) mesh.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
        }
        MakeCreature({0.3f, -0.9f, 40});
        std::vector<DRCHitInfoRef> main;
        std::vector<DRCHitInfoRef> workers;
        registry->useMT = false;
        ASSERT_TRUE(DRCS::RayCastAll(ray, 400, main, false));
        registry->useMT = true;
        ASSERT_TRUE(DRCS::RayCastAll(ray, 400, workers, false));
        ASSERT_EQ(workers.size(), main.size());
        for (size_t i = 0; i < main.size(); ++i) {
            EXPECT_EQ(workers[i]->drcmObject.Get(), main[i]->drcmObject.Get()) << "hit " << i;
            EXPECT_EQ(workers[i]->hitDistance, main[i]->hitDistance) << "hit " << i;
            EXPECT_EQ(workers[i]->triangleIndex, main[i]->triangleIndex) << "hit " << i;
            EXPECT_EQ(workers[i]->drcTag, main[i]->drcTag) << "hit " << i;
        }
        EXPECT_EQ(main.back()->hitObjectType, ObjectType::SkinnedMesh);
    }
}

// However the meshes are cut into the workers' ranges (fewer, as many or
// more meshes than workers), with broken meshes inside the ranges, the worker
// path gives the main path's hits, the same on every run.
TEST_F(RegistryTest, TheWorkerPathEqualsTheMainPathWhateverTheRanges) {
    const int workers = engine::ThreadPool::Default().WorkerCount();
    for (const int count : {workers - 1, workers, workers + 1, 3 * workers + 2}) {
        SCOPED_TRACE(std::to_string(count) + " meshes for " + std::to_string(workers) + " workers");
        ResetGameStatics();
        const engine::LogCapture log;  // the broken meshes' reports
        registry = &GameObject::Create("registry").AddComponent<DRCS>();
        for (int i = 0; i < count; ++i) {
            if (i % 5 == 3) {
                auto& broken = GameObject::Create("broken").AddComponent<FailingMesh>();
                broken.rootTransform = &broken.transform();
                DRCS::Add(&broken);
                continue;
            }
            MakeRigid(FacingSquare(), {0, 0, 2.0f + 0.25f * static_cast<float>((i * 11) % count)});
        }
        std::vector<DRCHitInfoRef> main;
        registry->useMT = false;
        ASSERT_TRUE(DRCS::RayCastAll(ray, 400, main, false));
        registry->useMT = true;
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            std::vector<DRCHitInfoRef> onWorkers;
            ASSERT_TRUE(DRCS::RayCastAll(ray, 400, onWorkers, false));
            ASSERT_EQ(onWorkers.size(), main.size());
            for (size_t i = 0; i < main.size(); ++i) {
                EXPECT_EQ(onWorkers[i]->drcmObject.Get(), main[i]->drcmObject.Get()) << "hit " << i;
                EXPECT_EQ(onWorkers[i]->hitDistance, main[i]->hitDistance) << "hit " << i;
            }
        }
    }
}

// One cast hands every taking-part body to the workers in a single batch; each
// body's hit must be the one its own cast gives (point, distance, triangle,
// weights, zone), on the frame's bake and on the casts later in the frame
// that reuse it (their box test is the bake's), and a later frame's new pose.
TEST_F(RegistryTest, ABatchOfPosedBodiesGivesEachBodyItsOwnHit) {
    constexpr int kBodies = 6;
    std::vector<DRCMesh*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        bodies.push_back(&MakeCreature({0, -0.9f, 5.0f + 5.0f * static_cast<float>(i)}));
    }
    const DRCRay through({0.05f, 0.02f, 0}, {0, 0, 1});
    const DRCRay beside({3, 0.02f, 0}, {0, 0, 1});  // outside every body's box
    registry->useMT = true;
    const auto expectOwnHits = [&](const std::vector<DRCHitInfoRef>& hits, size_t expected) {
        ASSERT_EQ(hits.size(), expected);
        for (const DRCHitInfoRef& hit : hits) {
            auto* body = dynamic_cast<DRCMesh*>(hit->drcmObject.Get());
            ASSERT_NE(body, nullptr);
            SCOPED_TRACE(std::string("body at z ") + std::to_string(body->transform().position().z));
            DRCHitInfoRef own;
            ASSERT_TRUE(body->RayCast(through, 400, own));
            EXPECT_EQ(hit->hitDistance, own->hitDistance);
            EXPECT_EQ(hit->triangleIndex, own->triangleIndex);
            EXPECT_EQ(hit->hitPoint, own->hitPoint);
            EXPECT_EQ(hit->barycentricCoordinate, own->barycentricCoordinate);
            EXPECT_EQ(hit->drcTag, own->drcTag);
        }
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int i = 0; i < kBodies; ++i)
            content::PoseCreatureBody(creatures[static_cast<size_t>(i)], 7 * i + frame);
        for (int cast = 0; cast < 2; ++cast) {
            SCOPED_TRACE(cast == 0 ? "the frame's bake" : "the bake reused");
            std::vector<DRCHitInfoRef> hits;
            ASSERT_TRUE(DRCS::RayCastAll(through, 400, hits, true));
            expectOwnHits(hits, kBodies);
            std::vector<DRCHitInfoRef> missed;
            EXPECT_FALSE(DRCS::RayCastAll(beside, 400, missed, true));
            // A distance that ends inside the third body's box: the workers keep
            // exactly what the main path keeps.
            const float cut = 15.5f;
            std::vector<DRCHitInfoRef> near;
            std::vector<DRCHitInfoRef> nearMain;
            const bool nearHit = DRCS::RayCastAll(through, cut, near, true);
            registry->useMT = false;
            EXPECT_EQ(DRCS::RayCastAll(through, cut, nearMain, true), nearHit);
            registry->useMT = true;
            ASSERT_EQ(near.size(), nearMain.size());
            for (size_t h = 0; h < near.size(); ++h) {
                EXPECT_EQ(near[h]->drcmObject.Get(), nearMain[h]->drcmObject.Get());
                EXPECT_EQ(near[h]->hitDistance, nearMain[h]->hitDistance);
                EXPECT_LE(near[h]->hitDistance, cut);
            }
        }
        engine.RunFrame();  // the next frame bakes again
    }
}

// Later casts of a frame leave the bodies' whole step to the workers: their
// hits must stay the main path's while a body moves between casts (its ray
// matrix made afresh), the hits a caller still holds must keep their values,
// and a caller that lets go of each cast's hits at the next makes the bodies'
// records take turns instead of new ones.
TEST_F(RegistryTest, LaterCastsOfAFrameKeepTheMainPathsHitsAndTakeTurnsWithTheRecords) {
    constexpr int kBodies = 5;
    std::vector<DRCMesh*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        bodies.push_back(&MakeCreature({0, -0.9f, 5.0f + 5.0f * static_cast<float>(i)}));
    }
    const DRCRay through({0.05f, 0.02f, 0}, {0, 0, 1});
    const auto castBoth = [&](std::vector<DRCHitInfoRef>& onWorkers) {
        std::vector<DRCHitInfoRef> onMain;
        registry->useMT = false;
        const bool mainHit = DRCS::RayCastAll(through, 400, onMain, true);
        registry->useMT = true;
        ASSERT_EQ(DRCS::RayCastAll(through, 400, onWorkers, true), mainHit);
        ASSERT_EQ(onWorkers.size(), onMain.size());
        for (size_t h = 0; h < onMain.size(); ++h) {
            SCOPED_TRACE("hit " + std::to_string(h));
            EXPECT_EQ(onWorkers[h]->drcmObject.Get(), onMain[h]->drcmObject.Get());
            EXPECT_EQ(onWorkers[h]->hitDistance, onMain[h]->hitDistance);
            EXPECT_EQ(onWorkers[h]->triangleIndex, onMain[h]->triangleIndex);
            EXPECT_EQ(onWorkers[h]->hitPoint, onMain[h]->hitPoint);
            EXPECT_EQ(onWorkers[h]->drcTag, onMain[h]->drcTag);
            EXPECT_EQ(onWorkers[h]->hitObject.Get(), onMain[h]->hitObject.Get());
        }
    };
    std::vector<DRCHitInfoRef> hits;
    castBoth(hits);  // the frame's bake
    ASSERT_EQ(hits.size(), static_cast<size_t>(kBodies));
    struct Move {
        const char* name;
        int body;
        Vector3 by;
    };
    const std::vector<Move> moves = {
        {"nothing moved", -1, {}},
        {"the nearest body steps aside, out of the ray", 0, {3, 0, 0}},
        {"it steps back in, farther on", 0, {-3, 0, 30}},
        {"a middle body steps nearer", 2, {0, 0, -6}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        if (move.body >= 0) {
            engine::Transform& t = bodies[static_cast<size_t>(move.body)]->transform();
            t.SetPosition(t.position() + move.by);
        }
        const std::vector<DRCHitInfoRef> held = hits;
        std::vector<std::pair<float, int>> heldValues;
        for (const DRCHitInfoRef& h : held) heldValues.emplace_back(h->hitDistance, h->triangleIndex);
        castBoth(hits);
        for (size_t h = 0; h < held.size(); ++h) {
            EXPECT_EQ(held[h]->hitDistance, heldValues[h].first) << "a held hit was written again";
            EXPECT_EQ(held[h]->triangleIndex, heldValues[h].second) << "a held hit was written again";
        }
    }
    // The caller lets go of each cast's hits at the next: the third cast's
    // records are the first's again.
    hits.clear();
    registry->useMT = true;
    std::vector<DRCHitInfoRef> turns;
    ASSERT_TRUE(DRCS::RayCastAll(through, 400, turns, true));
    std::vector<const DRCHitInfo*> first;
    for (const DRCHitInfoRef& h : turns) first.push_back(h.get());
    ASSERT_TRUE(DRCS::RayCastAll(through, 400, turns, true));
    ASSERT_TRUE(DRCS::RayCastAll(through, 400, turns, true));
    ASSERT_EQ(turns.size(), first.size());
    for (size_t h = 0; h < turns.size(); ++h) EXPECT_EQ(turns[h].get(), first[h]) << "hit " << h;
}

// An enemy that only stands where it is put: what the detection ray reads.
class StandingEnemy final : public NavPointEnemyController {
public:
    [[nodiscard]] float TimeToQTE() override { return 0; }
};

class DetectionTest : public RegistryTest {
protected:
    NavPointEnemyController& Enemy(Vector3 position) {
        DRCMesh& body = MakeCreature(position);
        auto& enemy = body.gameObject().AddComponent<StandingEnemy>();
        enemy.bodyHitBox = &body;
        spawner->targetEnemies.emplace_back(&enemy);
        return enemy;
    }
    void SetUp() override {
        RegistryTest::SetUp();
        spawner = &GameObject::Create("spawner").AddComponent<SpawnController>();
    }
    SpawnController* spawner = nullptr;
};

TEST_F(DetectionTest, TheFirstEnemyByDistanceToThePlayerWhoseBodyIsHit) {
    // Two bodies across the ray: the farther along the ray is nearer the player.
    GameObject& player = GameObject::Create("player");
    player.transform().SetPosition({0, 10, 12});
    player.AddComponent<PlayerMoveController>().Init();
    NavPointEnemyController& near = Enemy({0, 0, 0});  // 15.6 from the player
    NavPointEnemyController& far = Enemy({0, 0, 20});  // 12.8
    Enemy({0, 10, 0});                                 // 12: nearest to the player but off both rays
    const DRCRay across({-10, 0.9f, 2}, {1, 0, 0});
    const DRCRay alongBoth({0, 0.9f, -20}, {0, 0, 1});
    DRCHitInfoRef hit;
    ASSERT_TRUE(DRCS::RayCastAllBody(alongBoth, 400, hit, false));
    EXPECT_EQ(hit->drcmObject.Get(), far.GetBodyHitBox()) << "by distance to the player, not along the ray";
    ASSERT_TRUE(DRCS::RayCastAllBody(across, 400, hit, false));
    EXPECT_EQ(hit->drcmObject.Get(), near.GetBodyHitBox());

    Wall(-5, {30, 30, 1});
    EXPECT_FALSE(DRCS::RayCastAllBody(alongBoth, 400, hit, false)) << "the wall hides both";
    EXPECT_FALSE(DRCS::RayCastAllBody(alongBoth, 0, hit, false));
    near.gameObject().SetActive(false);
    EXPECT_FALSE(DRCS::RayCastAllBody(across, 400, hit, false)) << "an inactive body is skipped";
}

}  // namespace
}  // namespace shottest
