// The shipped enemy content: every template builds into a working walking
// enemy with its skinned body, organs, focus points, probes and animator;
// the animator chooses death and hit animations by the shot's side; the
// maps' route files load, build and prepare.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "content/code/content_pack.h"
#include "content/code/enemy/enemy_templates.h"
#include "content/code/enemy/route_file.h"
#include "content/code/mission/map_layout.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/resources.h"
#include "engine/math/random.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/template_preparations.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/enemy_anim_behaviour.h"
#include "game/enemy/enemy_event_receiver.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/enemy_tuning.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/enemy/object_render_disabler.h"
#include "game/enemy/route_build_queue.h"
#include "game/enemy/underwater_nav_point_enemy_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drc_ray.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/hit_info_dictionary.h"
#include "tests/enemy/enemy_test_support.h"
#include "tests/engine/render/plain_skinning.h"

namespace enemytest {
namespace {

// Builds the shipped enemies and map routes and checks them as running objects. Enemy tests spawn
// a template by name, find its controller and from there reach the animator, the body's properties
// and the hit meshes, often running frames so that starts, state changes and deferred calls take
// effect. Tests of preparations compare what a copy builds with the body kept for its template.
// Route tests build records under a holder object, either at once or spread over frames by
// RouteBuildQueue, and compare the resulting objects and links. Many tests loop over the same list
// of template names and kinds.
class EnemyContentTest : public EnemyTest {
protected:
    // GoogleTest constructs the fixture anew for each test, so registration is repeated within one
    // process and has to tolerate that.
    EnemyContentTest() { content::RegisterContent(); }

    static engine::GameObject& Spawn(const std::string& name) {
        const engine::Template* made = engine::Resources::LoadTemplate(name);
        // An unknown name ends the test with that name in the message instead of dereferencing a
        // null template.
        if (!made) throw std::runtime_error("no template " + name);
        return engine::Instantiate(*made);
    }

    // Every enemy template with the kind it must build: the underwater map's
    // enemies swim; the zombie variants are zombies.
    static std::vector<std::pair<std::string, EnemyType>> EveryTemplate() {
        // Ids of the templates expected to carry the underwater controller; the remaining ids
        // count as ground enemies. A new swimmer has to be added here.
        const std::set<int> swimmers = {17, 18, 19, 20};
        std::vector<std::pair<std::string, EnemyType>> names;
        // Ids start at 1 and yield two entries apiece, the plain template and its Boss, both of
        // the same kind. The zombie variants follow after them.
        for (int id = 1; id <= content::kEnemyKinds; ++id) {
            const EnemyType kind = swimmers.count(id) ? EnemyType::Underwater : EnemyType::Ground;
            names.emplace_back(content::EnemyTemplateName(id), kind);
            names.emplace_back(content::EnemyTemplateName(id) + "Boss", kind);
        }
        for (int v = 1; v <= content::kZombieVariants; ++v)
            names.emplace_back("Enemy1_" + std::to_string(v), EnemyType::Zombie);
        return names;
    }
};

TEST_F(EnemyContentTest, EveryEnemyTemplateBuildsItsKindOfEnemy) {
    for (const auto& [name, kind] : EveryTemplate()) {
        SCOPED_TRACE(name);
        engine::GameObject& enemy = Spawn(name);
        auto* controller = enemy.GetComponent<NavPointEnemyController>();
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->qteDistance, 12);
        EXPECT_EQ(controller->Type(), kind);
        // The cast picks the checks by the controller's real class, independently of the reported
        // Type() compared just above.
        if (const auto* walker = dynamic_cast<const GroundNavPointEnemyController*>(controller)) {
            EXPECT_EQ(walker->acceleration, 20);
        } else if (const auto* fish = dynamic_cast<const UnderwaterNavPointEnemyController*>(controller)) {
            ASSERT_TRUE(fish->deathMoveParameters.leftDead);
            EXPECT_FLOAT_EQ(fish->deathMoveParameters.leftDead->length(), 2);
            EXPECT_TRUE(fish->bubblesParticle) << "shown once alerted";
        }
        // These members are dereferenced from here on, so a missing one has to stop the test.
        ASSERT_TRUE(controller->enemyAnimator && controller->em && controller->properties &&
                    controller->hpBar);
        ASSERT_TRUE(controller->enemyAnimator->animator);
        // No frame has run since the spawn, so the animator must be ready as soon as the copy
        // exists.
        EXPECT_TRUE(controller->enemyAnimator->animator->isInitialized());
        const auto* skin = enemy.GetComponentInChildren<engine::SkinnedMeshRenderer>();
        ASSERT_TRUE(skin && skin->sharedMesh());
        // The index list holds three entries per triangle; the bounds therefore mean more than
        // 27000 and fewer than 36000 indices.
        const size_t triangles = skin->sharedMesh()->triangles().size() / 3;
        EXPECT_GT(triangles, 9000u);
        EXPECT_LT(triangles, 12000u);
        EXPECT_GE(skin->bones().size(), 20u);
        // Bind poses and bones are matched by index when a vertex is skinned, so the two lists
        // must have the same length.
        EXPECT_EQ(skin->sharedMesh()->bindposes().size(), skin->bones().size());
        const EnemyProperties& body = *controller->properties;
        // The order brain, heart, lung is relied on elsewhere: the shot test takes organs[1] as
        // the heart.
        ASSERT_EQ(body.organs.size(), 3u);
        EXPECT_EQ(body.organs[0]->gameObject().tag(), "BrainShot");
        EXPECT_EQ(body.organs[1]->gameObject().tag(), "HeartShot");
        EXPECT_EQ(body.organs[2]->gameObject().tag(), "LungShot");
        EXPECT_EQ(body.hitboxFocusPoints.size(), 4u);
        EXPECT_TRUE(controller->em->Front && controller->em->Rotation);
        const auto* visibility = enemy.GetComponentInChildren<ObjectRenderDisabler>();
        ASSERT_TRUE(visibility);
        // The reference must lead to this copy's own controller, not to one belonging to another
        // object.
        EXPECT_EQ(visibility->enemyController.Get(), controller);
        engine::Destroy(enemy);
    }
}

TEST_F(EnemyContentTest, EveryEnemyHasItsBodyAndOrganHitMeshes) {
    for (const std::string& name :
         {content::EnemyTemplateName(1), content::EnemyTemplateName(content::kEnemyKinds),
          content::EnemyTemplateName(2) + "Boss"}) {
        SCOPED_TRACE(name);
        engine::GameObject& enemy = Spawn(name);
        engine.RunFrame();  // the hit meshes start
        auto* controller = enemy.GetComponent<GroundNavPointEnemyController>();
        const EnemyProperties& body = *controller->properties;
        // The body's mesh comes first and the three organs follow in the order of the zones array
        // below.
        const std::vector<DRCM*> boxes = body.GetOrderedHitboxes();
        ASSERT_EQ(boxes.size(), 4u);
        ASSERT_TRUE(boxes[0] && boxes[0] == controller->GetBodyHitBox());
        EXPECT_EQ(boxes[0]->objectType, ObjectType::SkinnedMesh);
        // One tag per triangle. The values are the zone's enum value plus one, as the test of the
        // head bone works out: 2 for body and 3 for head.
        const std::vector<int>& tags = boxes[0]->TrianglesTags();
        EXPECT_NE(std::count(tags.begin(), tags.end(), 2), 0) << "body triangles";
        EXPECT_NE(std::count(tags.begin(), tags.end(), 3), 0) << "head triangles";
        const HitBoxType zones[] = {HitBoxType::BrainShot, HitBoxType::HeartShot, HitBoxType::LungShot};
        for (size_t i = 0; i < boxes.size(); ++i) {
            ASSERT_TRUE(boxes[i]);
            EXPECT_TRUE(boxes[i]->initialized) << i;
            EXPECT_EQ(boxes[i]->enemyController.Get(), controller) << i;
            // Box 0 is the skinned body, already checked above. The rest are rigid organ meshes,
            // and skipping 0 also keeps zones[i - 1] in range.
            if (i == 0) continue;
            EXPECT_EQ(boxes[i]->objectType, ObjectType::RigidMesh);
            EXPECT_EQ(boxes[i]->hitboxType, zones[i - 1]);
            // Organ tags go on after the head's 3: box 1 carries 4, box 2 carries 5 and box 3
            // carries 6.
            EXPECT_EQ(boxes[i]->TrianglesTags().front(), 3 + static_cast<int>(i)) << "its zone's tag";
        }
        engine::Destroy(enemy);
        // Runs a frame after the destruction so that it is dealt with before the next template is
        // spawned.
        engine.RunFrame();
    }
}

// The shot bakes the aimed body every physics step: in every pose (the bind
// pose first, where the skin matrices hold exact zeros) the bake must be the
// plain four-slot blend bit for bit, or a scripted run's hits would depend on
// the bake's shortcuts. A walker's and a swimmer's body, bones turned at random
// and the enemy moved and turned.
TEST_F(EnemyContentTest, TheShippedBodiesBakeAsThePlainBlendBitForBit) {
    // A fixed seed makes the poses repeat, so a differing bit can be reproduced.
    engine::Random::InitState(11);
    for (const std::string& name : {content::EnemyTemplateName(1), content::EnemyTemplateName(17)}) {
        SCOPED_TRACE(name);
        engine::GameObject& enemy = Spawn(name);
        auto* skin = enemy.GetComponentInChildren<engine::SkinnedMeshRenderer>();
        ASSERT_TRUE(skin && skin->sharedMesh());
        // The same vector goes into every bake, so from the second pose on it arrives holding the
        // previous pose's positions.
        std::vector<engine::Vector3> baked;
        for (int pose = 0; pose < 12; ++pose) {
            SCOPED_TRACE("pose " + std::to_string(pose));
            // Pose 0 is left exactly as spawned to cover the bind pose; the other eleven are
            // random.
            if (pose > 0) {
                enemy.transform().SetPosition(engine::Random::insideUnitSphere() * 50.0f);
                enemy.transform().SetRotation(engine::Random::rotation());
                for (const engine::Ref<engine::Transform>& bone : skin->bones()) {
                    bone->SetLocalRotation(engine::Quaternion::Euler(engine::Random::Range(-40.0f, 40.0f),
                                                                     engine::Random::Range(-40.0f, 40.0f),
                                                                     engine::Random::Range(-40.0f, 40.0f)));
                }
            }
            skin->BakeVertices(baked);
            // The reference is computed from the same renderer in the same pose, right after the
            // bake. Nothing may move the enemy or its bones between the two calls.
            enginetest::ExpectSameBits(baked, enginetest::PlainSkinnedPositions(*skin));
        }
        engine::Destroy(enemy);
    }
}

// The same bytes, element for element: the arrays a preparation made and those
// a copy made on demand hold exactly the same.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The size test comes first, so memcmp never reads past the shorter array. Comparing bytes is
    // stricter than comparing floats: 0 and -0 count as different, while equal NaN patterns count
    // as the same. It suits plain element types only.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// Each template's preparation makes the body its copies use: a copy made while
// the preparation is kept takes its mesh and hit record instead of making its
// own, and that record holds what a copy made without it builds.
TEST_F(EnemyContentTest, EveryEnemyTemplatesPreparationMakesTheBodyItsCopiesUse) {
    for (const auto& [name, kind] : EveryTemplate()) {
        SCOPED_TRACE(name);
        engine::GameObject& onDemand = Spawn(name);
        const DRCMesh& built = *onDemand.GetComponent<EnemyProperties>()->GetBodyHitBox();
        // These are copies, not references: the record they come from belongs to an object that is
        // destroyed before the comparison.
        const std::vector<engine::Vector3> vertices = built.vertices();
        const std::vector<int> triangles = built.triangles();
        const std::vector<engine::Vector2> uvs = built.uvs();
        const std::vector<engine::BoneWeight> weights = built.boneWeights();
        const std::vector<engine::Matrix4x4> bindposes = built.bindposes();
        const std::vector<int> tags = built.TrianglesTags();
        // After this the reference named built must not be used any more; only the copied arrays
        // remain.
        engine::DestroyImmediate(onDemand);

        // Prepare returns a pointer without the concrete type, so the caller has to know that an
        // enemy template's preparation is a PreparedEnemyBody.
        const auto prepared =
            std::static_pointer_cast<const content::PreparedEnemyBody>(TemplatePreparations::Prepare(name));
        ASSERT_TRUE(prepared && prepared->mesh && prepared->hits);
        // Spawned while prepared still holds the preparation, which is the condition under which a
        // copy must take the ready-made body.
        engine::GameObject& copy = Spawn(name);
        const DRCMesh& hits = *copy.GetComponent<EnemyProperties>()->GetBodyHitBox();
        EXPECT_EQ(hits.skinRenderer.Get()->sharedMesh(), prepared->mesh);
        // Compares addresses. Equal contents would not be enough, since a copy that built its own
        // record would have those too.
        EXPECT_EQ(&hits.vertices(), &prepared->hits->vertices) << "the prepared record, not one of its own";
        EXPECT_TRUE(SameBytes(prepared->hits->vertices, vertices));
        EXPECT_TRUE(SameBytes(prepared->hits->triangles, triangles));
        EXPECT_TRUE(SameBytes(prepared->hits->uvs, uvs));
        EXPECT_TRUE(SameBytes(prepared->hits->boneWeights, weights));
        EXPECT_TRUE(SameBytes(prepared->hits->bindposes, bindposes));
        // The tags are read from the copy itself, as it answers for them through its own hit mesh.
        EXPECT_EQ(hits.TrianglesTags(), tags);
        engine::DestroyImmediate(copy);
    }
}

// A preparation is made once for the process: a later mission's set-up, after
// every copy and holder of the first is gone, finds the same body and hit
// record instead of casting them again; each body has its own.
TEST_F(EnemyContentTest, AnEnemyBodysPreparationIsKeptForLaterMissions) {
    struct Case {
        const char* name;
        const char* sameBodyAs;  // another template of the same body, or none
    };
    const Case cases[] = {{"Enemy2", "Enemy2Boss"}, {"Enemy17", "Enemy17Boss"}, {"Enemy1_3", nullptr}};
    // Addresses of the records seen so far, kept without owning them.
    std::set<const void*> records;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A weak pointer does not keep the preparation alive. With the temporary result gone,
        // whatever still holds it after the copy is destroyed must be the store behind Prepare.
        const std::weak_ptr<const void> first = TemplatePreparations::Prepare(c.name);
        engine::GameObject& copy = Spawn(c.name);
        engine::DestroyImmediate(copy);
        ASSERT_FALSE(first.expired()) << "dropped with its last holder";
        const auto again =
            std::static_pointer_cast<const content::PreparedEnemyBody>(TemplatePreparations::Prepare(c.name));
        ASSERT_TRUE(again && again->hits);
        // The same object again, not an equal one made anew.
        EXPECT_EQ(again, first.lock());
        if (c.sameBodyAs != nullptr) {
            const auto other = std::static_pointer_cast<const content::PreparedEnemyBody>(
                TemplatePreparations::Prepare(c.sameBodyAs));
            // The plain template and its Boss are prepared under different names, but have to
            // arrive at one shared hit record.
            EXPECT_EQ(other->hits, again->hits) << "one body, one hit record";
        }
        // The insertion fails if an earlier body already had this address. That is conclusive
        // because the earlier records are still kept, so their addresses cannot have been reused.
        EXPECT_TRUE(records.insert(again->hits.get()).second) << "a record of another body";
    }
}

// Every copy's body triangles carry the zone of the bone that holds their
// first corner: head where the head bone holds at least half of it, body
// elsewhere, worked out afresh from the copy's own mesh and skeleton.
TEST_F(EnemyContentTest, EveryCopysBodyTagsFollowItsOwnHeadBone) {
    // A triangle's tag is its zone's enum value plus one.
    const int body = static_cast<int>(HitBoxType::BodyShot) + 1;
    const int head = static_cast<int>(HitBoxType::HeadShot) + 1;
    for (const auto& [name, kind] : EveryTemplate()) {
        SCOPED_TRACE(name);
        // Two copies one after the other, so that the second is also checked when it may take up
        // what was made for the first.
        for (int copyNumber = 0; copyNumber < 2; ++copyNumber) {
            engine::GameObject& copy = Spawn(name);
            const EnemyProperties& properties = *copy.GetComponent<EnemyProperties>();
            const DRCMesh& hits = *properties.GetBodyHitBox();
            const engine::SkinnedMeshRenderer& skin = *hits.skinRenderer.Get();
            // The first focus point hangs directly under the head bone, so its parent identifies
            // that bone without relying on a name.
            const engine::Transform* headBone = properties.hitboxFocusPoints.front().Get()->parent();
            const std::vector<engine::Ref<engine::Transform>>& bones = skin.bones();
            const auto found = std::find_if(bones.begin(), bones.end(),
                                            [&](const auto& bone) { return bone.Get() == headBone; });
            ASSERT_NE(found, bones.end());
            // Bone weights refer to bones by their position in the renderer's list, so the pointer
            // has to be turned into an index.
            const int headIndex = static_cast<int>(found - bones.begin());
            const engine::Mesh& mesh = *skin.sharedMesh();
            std::vector<int> expected;
            int heads = 0;
            // Steps through the index list three at a time and looks at the first corner only,
            // because that corner decides the zone of the whole triangle.
            for (size_t t = 0; t + 2 < mesh.triangles().size(); t += 3) {
                const engine::BoneWeight& w = mesh.boneWeights()[static_cast<size_t>(mesh.triangles()[t])];
                // Looks at the first weight slot only. A first corner held 0.5 by the head bone
                // makes a head triangle, one held 0.49 a body triangle.
                const bool isHead = w.boneIndex0 == headIndex && w.weight0 >= 0.5f;
                heads += isHead ? 1 : 0;
                expected.push_back(isHead ? head : body);
            }
            // Makes sure that the expected list really contains both outcomes' harder one, the
            // head; a wrongly found bone would leave a list of body tags only.
            EXPECT_GT(heads, 0);
            EXPECT_EQ(hits.TrianglesTags(), expected) << "copy " << copyNumber;
            engine::DestroyImmediate(copy);
        }
    }
}

// A shot along the body's length, from behind or head-on at the height of its
// heart, meets the body where it enters: the body's tubes are closed at their
// ends, so such a shot does not slip through an open tube end unseen.
TEST_F(EnemyContentTest, AShotAlongTheBodysLengthMeetsTheBodyFromBehindAndFromTheFront) {
    engine::GameObject::Create("registry").AddComponent<DRCS>();  // the zones' tags
    engine::GameObject& enemy = Spawn(content::EnemyTemplateName(1));
    engine.RunFrame();  // the hit meshes start
    const EnemyProperties& body = *enemy.GetComponent<GroundNavPointEnemyController>()->properties;
    DRCM* skin = body.GetOrderedHitboxes().front();
    ASSERT_TRUE(skin && skin->initialized);
    // Taken after the frame has run, in world space, as the ray below is cast in world space too.
    const engine::Vector3 heart = body.organs[1]->transform().position();
    const engine::Vector3 forward = enemy.transform().forward();
    struct Case {
        const char* name;
        float side;  // the shot starts this many body lengths ahead of the heart and flies back
    };
    for (const Case& c : {Case{"from behind", -1}, Case{"head-on", 1}}) {
        SCOPED_TRACE(c.name);
        // The shot starts 30 units from the heart and flies towards it. With side 1 it begins
        // ahead and flies along -forward; with side -1 it begins behind and flies along +forward.
        const engine::Vector3 start = heart + forward * (30 * c.side);
        HitInfoDictionary hits;
        ASSERT_TRUE(skin->RayCastMultiHit(DRCRay(start, forward * -c.side), 60, hits));
        // The result is looked up by the body's tag, so a hit on another zone cannot stand in for
        // it. Both the entry and the reference it holds may be empty, hence the double check.
        const DRCHitInfoRef* body = hits.Find(DRCS::BODY_TAG);
        ASSERT_TRUE(body && *body);
        // The heart lies 30 units from the start, so a distance between 25 and 30 means that the
        // ray met the outer surface at most 5 units before it.
        EXPECT_LT((*body)->hitDistance, 30) << "the body is met before the heart";
        EXPECT_GT((*body)->hitDistance, 25) << "and not far from it";
    }
    engine::Destroy(enemy);
    engine.RunFrame();
}

TEST_F(EnemyContentTest, DeathAndHitAnimationsFollowTheShotAngle) {
    struct Case {
        const char* name;
        float angle;
        bool zombie;
        Point::DeathSide side;
        const char* death;  // nullptr: OnHit instead
        const char* trigger;
    };
    // Zombies fall to the front for angles strictly within 35 either way, so exactly 35 is already
    // the generic death. For the others 0 belongs to the left animation and a negative angle to
    // the right one, unless the point allows only one side.
    const std::vector<Case> cases = {
        {"zombie at exactly 35", 35, true, Point::DeathSide::Both, "death", "DeadGeneric"},
        {"zombie at 34.9", 34.9f, true, Point::DeathSide::Both, "death", "DeadFront"},
        {"zombie at -34.9", -34.9f, true, Point::DeathSide::Both, "death", "DeadFront"},
        {"both sides, straight ahead", 0, false, Point::DeathSide::Both, "death", "DieLeft"},
        {"both sides, from the left", -10, false, Point::DeathSide::Both, "death", "DieRight"},
        {"right only", 50, false, Point::DeathSide::Right, "death", "DieRight"},
        {"hit straight ahead", 0, false, Point::DeathSide::Both, nullptr, "OnHitL"},
        {"hit from the left", -1, false, Point::DeathSide::Both, nullptr, "OnHitR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new enemy per case, because a trigger left pending by one case would satisfy or spoil
        // the check of the next.
        engine::GameObject& enemy = Spawn("Enemy7");
        auto& wrapper = *enemy.GetComponent<GroundNavPointEnemyController>()->enemyAnimator;
        if (c.death) {
            wrapper.PlayDeathAnimation(c.angle, c.zombie, c.side);
            EXPECT_TRUE(wrapper.animator->GetBool("Dead"));
        } else {
            wrapper.OnHit(c.angle);
        }
        // No frame runs between the call and this check, so the animator has had no chance to
        // consume the trigger.
        EXPECT_TRUE(wrapper.animator->IsTriggerPending(c.trigger));
        engine::Destroy(enemy);
    }
    engine::GameObject& enemy = Spawn("Enemy7");
    auto& wrapper = *enemy.GetComponent<GroundNavPointEnemyController>()->enemyAnimator;
    wrapper.PlayDeathAnimation(10, false, static_cast<Point::DeathSide>(7));
    EXPECT_TRUE(wrapper.animator->GetBool("Dead")) << "an unknown side: dead, no death trigger";
    for (const char* t : {"DieLeft", "DieRight"}) EXPECT_FALSE(wrapper.animator->IsTriggerPending(t));
}

TEST_F(EnemyContentTest, SpeedAndTimeScaleReachTheAnimatorAndRootMotionIsCaptured) {
    engine::GameObject& enemy = Spawn("Enemy3");
    auto& controller = *enemy.GetComponent<GroundNavPointEnemyController>();
    auto& wrapper = *controller.enemyAnimator;
    wrapper.SetSpeed(22);
    EXPECT_EQ(wrapper.animator->GetFloat("Speed"), 22);
    controller.stats.hp = 10;  // a dead enemy moves at 1 whatever its stun
    controller.speedModificator = 0.5f;
    controller.ApplyAnimatorRate();
    // The rate handed to the animator is the product of the two factors, so the modificator of 0.5
    // halves the controller's own time scale.
    EXPECT_FLOAT_EQ(wrapper.animator->GetFloat("TimeScale"), controller.GetTimeScale() * 0.5f);
    wrapper.SetTrigger("Move");
    // The position is noted before any frame runs, since the check below demands that it stay
    // exactly the same while the clip plays.
    const engine::Vector3 start = enemy.transform().position();
    engine.RunFrames(10, 1.0f / 60.0f);
    // The wrapper offers the clip's movement as a delta for other code to use; were the engine to
    // apply it as well, the enemy would be moved twice.
    EXPECT_GT(wrapper.DeltaPosition().magnitude(), 0) << "the walk clip's root motion is captured";
    EXPECT_EQ(enemy.transform().position(), start) << "and not applied by the engine";
    wrapper.ResetAnimator();
    EXPECT_EQ(wrapper.animator->GetFloat("Speed"), 0) << "the asset's default";
    // The wrapper remembers the speed apart from the animator's parameter, so after a reset the
    // two differ until the speed is set again.
    EXPECT_EQ(wrapper.Speed(), 22) << "the last value written";
}

// Each kind's animator carries the state behaviours of its own kind of
// controller: the swimmers' death once called the walking kinds' behaviour,
// which found no controller, so a dead swimmer stayed in the mission's lists.
TEST_F(EnemyContentTest, EveryKindsDeathStatesCallItsControllersStepsByName) {
    for (const auto& [name, kind] : EveryTemplate()) {
        SCOPED_TRACE(name);
        engine::GameObject& enemy = Spawn(name);
        auto& controller = *enemy.GetComponent<NavPointEnemyController>();
        auto& spawn = Make<SpawnController>("spawn");
        // Entered by hand, because the death step's effect is seen as the controller leaving this
        // list.
        spawn.fakeEnemies.emplace_back(&controller);
        // Starts capturing after the spawn, so the error count covers only the death itself.
        engine::LogCapture log;
        controller.stats.hp = 0;
        controller.enemyAnimator->PlayDeathAnimation(5, false, Point::DeathSide::Both);
        // The animator has to enter the death state before its behaviour can ask for the step, and
        // that step runs later than the callback, so several frames are allowed.
        engine.RunFrames(3, 1.0f / 60.0f);
        EXPECT_TRUE(spawn.fakeEnemies.empty()) << "RemoveEnemyFromList, invoked by the death state";
        // The enemy is moved and not just dropped: it leaves one list and turns up once in the
        // other.
        EXPECT_EQ(spawn.dyingEnemies.size(), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
            << (log.Entries().empty() ? "" : log.Entries()[0].text);
        engine::Destroy(enemy);
        engine::Destroy(spawn.gameObject());
        engine.RunFrame();
    }
}

TEST_F(EnemyContentTest, TheMapsRouteFilesBuildAndPrepare) {
    for (const char* map : {"forest", "canyon"}) {
        SCOPED_TRACE(map);
        const content::MapRoutesRecord record = content::LoadMapRoutes(content::DefaultContentFolder(), map);
        ASSERT_FALSE(record.routes.empty());
        engine::GameObject& holder = engine::GameObject::Create(map);
        const auto routes = content::BuildMapRoutes(record, holder.transform());
        ASSERT_EQ(routes.size(), record.routes.size());
        for (NavPointRoute* route : routes) {
            // Preparation fills the turn data read below, so it has to come before the loop over
            // the points.
            route->PrepareRoute();
            for (const auto& point : route->points) {
                // A turn needs a way in and a way out, so the ends of a route are left out.
                if (point->previousPoints.empty() || point->nextPoints.empty()) continue;
                // One row per point the enemy can arrive from: a point with two predecessors has
                // two rows.
                EXPECT_EQ(point->turnDataArray.size(), point->previousPoints.size());
                for (const auto& row : point->turnDataArray) {
                    for (const auto& turn : row.data) {
                        ASSERT_TRUE(turn && turn->bezierCurve && turn->speedCurve);
                        // A degenerate curve, for instance between coinciding points, would show
                        // up as a length that is not finite.
                        EXPECT_TRUE(std::isfinite(turn->bezierCurve->Length()));
                    }
                }
            }
        }
    }
}

TEST_F(EnemyContentTest, EveryTuningKeyTheEnemiesReadIsShipped) {
    std::ifstream table(content::DefaultContentFolder() / "Raw" / "modificators-and.txt");
    ASSERT_TRUE(table);
    std::set<std::string> keys;
    // The key is the text before the first tab. In a line without a tab, find returns npos and the
    // whole line is taken as the key.
    for (std::string line; std::getline(table, line);) keys.insert(line.substr(0, line.find('\t')));
    for (const TuningFloat* value : {&EnemyTuning::kMinDinoStopTime, &EnemyTuning::kMaxDinoStopTime}) {
        EXPECT_TRUE(keys.contains(std::string(value->Key()))) << value->Key();
    }
}

TEST_F(EnemyContentTest, ARouteLinkToAnUnknownPointIsAContentError) {
    content::MapRoutesRecord record;
    record.map = "broken";
    content::NavRouteRecord route;
    route.id = 3;
    // The point named a links to a name that no point of the route bears, which makes this record
    // invalid while the rest of it is well formed.
    route.points.push_back({"a", {0, 0, 0}, true, false, {"nowhere"}, {}});
    record.routes.push_back(route);
    engine::GameObject& holder = engine::GameObject::Create("holder");
    try {
        content::BuildMapRoutes(record, holder.transform());
        // Reached only if the build accepts the broken link. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        // The message has to name the map, the route's id and the point, so that the faulty entry
        // can be found in the content.
        EXPECT_NE(std::string(error.what()).find("broken route 3 point a"), std::string::npos)
            << error.what();
    }
}

// A subtree in the world's creation order, each object as its build left it:
// ids relative to the subtree's root, links and parents as indices into the list.
std::vector<std::string> RouteObjects(const engine::GameObject& root) {
    engine::World& world = engine::CurrentWorld();
    std::vector<const engine::GameObject*> order;
    // Walks the world's own list instead of the hierarchy, so the result also records the order in
    // which the objects stand in the world.
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        const engine::GameObject* object = world.ObjectAt(i);
        if (object == &root || object->transform().IsChildOf(root.transform())) order.push_back(object);
    }
    // Returns -1 for a null reference and for an object outside the subtree. The root's parent is
    // therefore written as -1, whatever the root hangs under.
    const auto indexOf = [&order](const engine::Component* component) -> long {
        for (size_t i = 0; i < order.size(); ++i)
            if (component && &component->gameObject() == order[i]) return static_cast<long>(i);
        return -1;
    };
    const auto links = [&](const auto& refs) {
        std::string text;
        for (const auto& ref : refs) text += " " + std::to_string(indexOf(ref.Get()));
        return text;
    };
    // Subtracting the root's id makes two subtrees built at different times comparable, as long as
    // their ids are spaced alike.
    const int base = root.GetInstanceID();
    std::vector<std::string> lines;
    for (const engine::GameObject* object : order) {
        std::ostringstream line;
        const engine::Vector3 at = object->transform().localPosition();
        // Floats are written in hexadecimal form, which keeps every bit, so equal text means equal
        // values. The format stays set for the floats written later in the same line.
        line << object->name() << " id " << object->GetInstanceID() - base << " parent "
             << indexOf(object->transform().parent()) << " at " << std::hexfloat << at.x << " " << at.y << " "
             << at.z;
        for (const engine::Component* component : object->Components()) {
            line << " | " << component->GetInstanceID() - base;
            if (const auto* route = dynamic_cast<const NavPointRoute*>(component)) {
                line << " route" << links(route->points) << " /" << links(route->attackPoints) << " "
                     << route->minP0 << " " << route->maxP1 << " " << route->statrtIndex;
            }
            // A NavPoint is also a Point, so a walking point writes this part and the next, while
            // an attack point writes only this one.
            if (const auto* point = dynamic_cast<const Point*>(component)) {
                line << " point of " << indexOf(point->navPointRoute.Get()) << " next"
                     << links(point->nextPoints) << " sides " << point->deathSides.size() << " gizmo "
                     << point->showGizmo;
            }
            if (const auto* nav = dynamic_cast<const NavPoint*>(component)) {
                line << " attack" << links(nav->attackPoints) << " idle " << nav->idle << " stoppable "
                     << nav->stoppable << " sides " << nav->attackDeathSides.size();
            }
        }
        lines.push_back(line.str());
    }
    return lines;
}

// The spawner asset makes only the route objects in its frame; the points
// come in the next frames, in the creation numbers and ids they would have
// had, past whatever the frames between made.
TEST_F(EnemyContentTest, RoutesBuiltOverLaterFramesMatchRoutesBuiltAtOnce) {
    // The first map's: more routes than one frame takes.
    const auto layout = content::SharedMapLayout(content::DefaultContentFolder(), 1);
    // The pointer leads to the routes inside the layout but shares ownership of the whole layout.
    // The records thus stay alive for the frames in which the points are still being built.
    const std::shared_ptr<const std::vector<content::NavRouteRecord>> routes(layout, &layout->routes);
    engine::GameObject& atOnce = engine::GameObject::Create("pool");
    static_cast<void>(content::BuildMapRoutes(layout->scene, *routes, atOnce.transform()));
    // Written down before the second pool exists, as the reference for the spread-out build.
    const std::vector<std::string> expected = RouteObjects(atOnce);

    // Bears the same name as the first pool, because object names are part of the compared lines.
    engine::GameObject& later = engine::GameObject::Create("pool");
    const std::vector<NavPointRoute*> started =
        content::StartMapRoutes(layout->scene, routes, later.transform());
    ASSERT_EQ(started.size(), routes->size());
    // At this moment the route components exist, but their point lists are still empty.
    EXPECT_TRUE(started.front()->points.empty());
    // Made while the points are outstanding. It tests that their places and ids were set aside
    // beforehand and are not handed out to others.
    engine::GameObject& madeBetween = engine::GameObject::Create("between");
    engine.RunFrame();
    EXPECT_FALSE(started.front()->points.empty()) << "the first routes come in the next frame";
    EXPECT_TRUE(started.back()->points.empty()) << "and not all of them";
    // The frame limit keeps a queue that never empties from hanging the test; the check after the
    // loop then reports it.
    for (int frame = 0; frame < 10 && !RouteBuildQueue::IsEmpty(); ++frame) engine.RunFrame();
    ASSERT_TRUE(RouteBuildQueue::IsEmpty());

    const std::vector<std::string> built = RouteObjects(later);
    ASSERT_EQ(built.size(), expected.size());
    // Stops at the first differing object, since one shifted index or id would change many later
    // lines too.
    for (size_t i = 0; i < built.size(); ++i) ASSERT_EQ(built[i], expected[i]) << "object " << i;
    engine::World& world = engine::CurrentWorld();
    EXPECT_EQ(world.ObjectAt(world.ObjectCount() - 1), &madeBetween) << "the points went before it";
    // Each pool took its ids in a row: the one made after the first took the next.
    EXPECT_EQ(madeBetween.GetInstanceID() - later.GetInstanceID(),
              later.GetInstanceID() - atOnce.GetInstanceID())
        << "its id follows every id set aside for the points";
}

// A reader before those frames finds the routes whole.
TEST_F(EnemyContentTest, APreparedRouteIsWholeBeforeItsFramesCome) {
    const auto record = std::make_shared<const content::MapRoutesRecord>(
        content::LoadMapRoutes(content::DefaultContentFolder(), "canyon"));
    engine::GameObject& pool = engine::GameObject::Create("pool");
    // The braces build a shared pointer to the routes that keeps the whole record alive, as in the
    // test before.
    const std::vector<NavPointRoute*> started =
        content::StartMapRoutes(record->map, {record, &record->routes}, pool.transform());
    NavPointRoute& last = *started.back();
    // No frame has run since the start, so this call itself has to see to it that the points
    // exist.
    last.PrepareRoute();
    // Asking for the last route finishes the whole queue, including the routes before it.
    EXPECT_TRUE(RouteBuildQueue::IsEmpty());
    EXPECT_EQ(last.points.size(), record->routes.back().points.size());
    EXPECT_EQ(last.attackPoints.size(), record->routes.back().attackPoints.size());
}

// Links name points of their own route; a name entered twice, or taken by a
// walking point and an attack point, resolves to the last one entered, the
// attack points coming after the walking points.
TEST_F(EnemyContentTest, ARoutesLinksFindTheLastPointOfTheirName) {
    content::NavRouteRecord route;
    route.id = 1;
    route.points = {{"a", {0, 0, 0}, true, false, {"b", "x"}, {"x"}},
                    {"b", {0, 0, 10}, false, false, {"a"}, {}},
                    {"b", {0, 0, 20}, false, false, {"a"}, {}},
                    {"x", {0, 0, 40}, false, false, {"a"}, {}}};
    // Shares the name x with a walking point, but stands at z 30 instead of 40, so the height of z
    // tells which of the two a link found.
    route.attackPoints = {{"x", {5, 0, 30}, {"b"}}};
    content::NavRouteRecord other = route;
    other.id = 2;
    other.points[1].name = "c";  // only the second "b" of this route remains
    engine::GameObject& holder = engine::GameObject::Create("holder");
    // A moved and turned holder: every point still stands where its record puts it in the world.
    holder.transform().SetPositionAndRotation({3, 1, -2}, engine::Quaternion::Euler(0, 90, 0));
    const auto routes = content::BuildMapRoutes("links", {route, other}, holder.transform());
    ASSERT_EQ(routes.size(), 2u);

    struct Case {
        const char* name;
        size_t route;
        size_t from;  // a walking point, or an attack point past the walking points
        size_t link;
        const char* expected;  // the point's object name
        float expectedZ;       // where that point stands
    };
    const Case cases[] = {
        {"a repeated name takes the later point", 0, 0, 0, "b", 20},
        {"a name of both kinds takes the attack point", 0, 0, 1, "x", 30},
        {"an attack point links back by name", 0, 4, 0, "b", 20},
        {"a route reads only its own names", 1, 0, 0, "b", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavPointRoute& built = *routes[c.route];
        // Indices past the walking points count on into the attack points. Route 0 has four
        // walking points, so 4 means attackPoints[0].
        const Point& from = c.from < built.points.size() ? static_cast<const Point&>(*built.points[c.from])
                                                         : *built.attackPoints[c.from - built.points.size()];
        ASSERT_LT(c.link, from.nextPoints.size());
        const Point& to = *from.nextPoints[c.link];
        EXPECT_EQ(to.gameObject().name(), c.expected);
        // Both routes have a point b at z 20, so name and position cannot tell them apart; the
        // owning route does.
        EXPECT_EQ(to.navPointRoute.Get(), &built);
        EXPECT_NEAR(to.transform().position().z, c.expectedZ, 1e-4f);
    }
    const NavPoint& start = *routes[0]->points[0];
    ASSERT_EQ(start.attackPoints.size(), 1u);
    // The attack link must lead to the very object in the route's own list, not to another point
    // at the same place.
    EXPECT_EQ(start.attackPoints[0].Get(), routes[0]->attackPoints[0].Get());
    EXPECT_NEAR(routes[0]->attackPoints[0]->transform().position().x, 5, 1e-4f);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

// A controller of another kind than the walking ones.
class OtherKindController final : public NavPointEnemyController {
public:
    [[nodiscard]] float TimeToQTE() override { return 0; }
};

TEST_F(EnemyContentTest, StateBehavioursReachOnlyDeclaredMethodsOfTheirKind) {
    struct Case {
        const char* name;
        bool otherKind;
        bool enter;
        const char* action;
        bool invoked;
        bool logged;
    };
    // The last two columns separate two outcomes of not calling the step: silently, when entering
    // is switched off, and with an error, when the name or the controller's kind does not fit.
    const std::vector<Case> cases = {
        {"a declared step, later", false, true, "RemoveEnemyFromList", true, false},
        {"enter off", false, false, "RemoveEnemyFromList", false, false},
        {"a name the controller does not declare", false, true, "Explode", false, true},
        {"another kind of controller", true, true, "RemoveEnemyFromList", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& enemy = Spawn("Enemy5");
        auto& wrapper = *enemy.GetComponent<GroundNavPointEnemyController>()->enemyAnimator;
        // Held by the base type so that the other kind of controller can take its place below.
        NavPointEnemyController* controller = enemy.GetComponent<GroundNavPointEnemyController>();
        if (c.otherKind) {
            controller = &engine::GameObject::Create("other").AddComponent<OtherKindController>();
            // The wrapper is pointed at the other controller, so that the behaviour meets it in
            // place of the walker.
            wrapper.enemyController = controller;
        }
        auto& spawn = Make<SpawnController>("spawn");
        // Enters whichever controller is in use, so a step that does run shows as its removal from
        // the list.
        spawn.fakeEnemies.emplace_back(controller);
        engine::LogCapture log;
        EnemyAnimBehaviour behaviour(c.enter, c.action);
        // The callback is called directly, without an animator playing, so the moment of the call
        // is known and the list can be looked at before any frame runs.
        behaviour.OnAnimStateEnter(*wrapper.animator, {}, 0);
        EXPECT_EQ(spawn.fakeEnemies.size(), 1u) << "never from inside the animator's callback";
        engine.RunFrame();
        EXPECT_EQ(spawn.fakeEnemies.empty(), c.invoked);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.logged);
        engine::Destroy(enemy);
        engine::Destroy(spawn.gameObject());
        engine.RunFrame();
    }
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

// Counts the animation events that reach the enemy's model.
class EventCounter final : public engine::Component {
public:
    // Events find their method by the name in this table, not by the C++ name: qteattackevent
    // leads to QteAttack. The base class's entries are added first.
    void DeclareMethods(engine::MethodTable& table) const override {
        Component::DeclareMethods(table);
        table.Add("Step", &EventCounter::Step);
        table.Add("StepRun", &EventCounter::StepRun);
        table.Add("ShakeDeath", &EventCounter::ShakeDeath);
        table.Add("qteattackevent", &EventCounter::QteAttack);
    }
    void Step() { ++counts["Step"]; }
    void StepRun() { ++counts["StepRun"]; }
    void ShakeDeath() { ++counts["ShakeDeath"]; }
    void QteAttack() { ++counts["qteattackevent"]; }
    // Reading a name that has not fired yet creates it with 0, so the tests can compare counts
    // without looking up the entry first.
    std::map<std::string, int> counts;
};

// Gathers the names over all layers. Being a set, it shows which events occur but not how often,
// and a state that is missing or has no motion adds nothing.
std::set<std::string> EventsOf(const engine::AnimatorController& controller, const std::string& state) {
    std::set<std::string> names;
    for (const auto& layer : controller.layers()) {
        for (const auto& s : layer.states) {
            if (s.name != state || !s.motion) continue;
            for (const auto& event : s.motion->events()) names.insert(event.functionName);
        }
    }
    return names;
}

TEST_F(EnemyContentTest, EveryEnemyKindsClipsNameTheEventsItsModelReceives) {
    using Names = std::set<std::string>;
    for (const auto& [name, kind] : EveryTemplate()) {
        SCOPED_TRACE(name);
        engine::GameObject& enemy = Spawn(name);
        const auto* controller = enemy.GetComponent<NavPointEnemyController>();
        ASSERT_TRUE(controller && controller->enemyAnimator && controller->enemyAnimator->animator);
        const engine::Animator& animator = *controller->enemyAnimator->animator;
        ASSERT_TRUE(animator.runtimeAnimatorController());
        const engine::AnimatorController& asset = *animator.runtimeAnimatorController();
        const Names steps = kind == EnemyType::Underwater ? Names{} : Names{"Step", "StepRun"};
        EXPECT_EQ(EventsOf(asset, "Locomotion"), steps) << "walkers step, swimmers do not";
        for (const char* death : {"DieLeft", "DieRight", "DeadFront", "DeadGeneric"}) {
            EXPECT_EQ(EventsOf(asset, death), Names{"ShakeDeath"}) << death;
        }
        for (const char* attack : {"Attack", "swim_attack"}) {
            EXPECT_EQ(EventsOf(asset, attack), Names{"qteattackevent"}) << attack;
        }
        // Looked up on the animator's object alone, not among its children or parents.
        const auto* receiver = animator.gameObject().GetComponent<EnemyEventReceiver>();
        ASSERT_TRUE(receiver) << "the events are sent to the animator's own object";
        // Goes through all clips of the asset, including those of states not named above, so no
        // event is left without a method to receive it.
        for (const engine::SharedClip& clip : asset.animationClips()) {
            for (const auto& event : clip->events()) {
                EXPECT_TRUE(receiver->Methods().Has(event.functionName))
                    << clip->name() << " " << event.functionName;
            }
        }
        engine::Destroy(enemy);
    }
}

// Played through the animator: about two steps a stride whatever the speed,
// one thud a death, the attack event once a cycle of the charge.
TEST_F(EnemyContentTest, AWalkersClipsFireTheirEventsAsTheyPlay) {
    engine::GameObject& enemy = Spawn("Enemy3");
    auto& wrapper = *enemy.GetComponent<GroundNavPointEnemyController>()->enemyAnimator;
    // Sits on the wrapper's object to be reached by the same events as the model, and is added
    // before the first frame so that no footfall is missed.
    auto& counter = wrapper.gameObject().AddComponent<EventCounter>();
    constexpr float kStep = 1.0f / 60.0f;
    wrapper.SetSpeed(22);
    wrapper.SetTrigger("Move");
    engine.RunFrames(240, kStep);
    // 22 clip seconds a second over a 30 s stride: 4 s walk about 5.9 footfalls.
    EXPECT_GE(counter.counts["Step"], 5);
    EXPECT_LE(counter.counts["Step"], 7);
    EXPECT_EQ(counter.counts["StepRun"], counter.counts["Step"]) << "each footfall names both";
    // The walk's footfalls are dropped so that the run is counted by itself.
    counter.counts.clear();
    wrapper.SetSpeed(100);
    // 120 frames are 2 s. At 100 clip seconds a second that is 200 of the 30 s stride, or 6.7
    // strides with two footfalls each, about 13.
    engine.RunFrames(120, kStep);
    EXPECT_GE(counter.counts["StepRun"], 12) << "2 s at a run: about 13 footfalls";
    EXPECT_LE(counter.counts["StepRun"], 14);
    wrapper.SetTrigger("AttackAnimationOn");
    // One second lies within the first cycle of 1.5 s, so a second attack event is not yet due.
    engine.RunFrames(60, kStep);
    EXPECT_EQ(counter.counts["qteattackevent"], 1) << "one 1.5 s cycle of the charge begun";
    EXPECT_EQ(counter.counts["ShakeDeath"], 0);
    wrapper.PlayDeathAnimation(5, false, Point::DeathSide::Both);
    // Three seconds after the death began, a count above one would mean that the clip had
    // repeated.
    engine.RunFrames(180, kStep);
    EXPECT_EQ(counter.counts["ShakeDeath"], 1) << "the body lands once";
}

}  // namespace
}  // namespace enemytest
