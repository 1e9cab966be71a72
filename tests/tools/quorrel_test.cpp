// The demo shooter in the shipped demo scene: what each fire type does to the
// demo targets, the console and the time label; the keys, the zoom and the
// fire-rate gate; and the settings check that keeps a short rate list or a
// missing template from crashing a shot.

#include "game/tools/raycast/quorrel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/input/input_injector.h"
#include "game/shot/meshcast/drcs.h"
#include "game/tools/raycast/drc_sticker.h"
#include "game/tools/raycast/projectile.h"
#include "tests/tools/raycast_demo_test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using raycasttest::RayCastDemoScene;
using Messages = std::vector<std::string>;

const Messages kNone{};
const Messages kDamage{"ApplyDamage"};

// An empty target name tells the RayCast table to use its point instead. AimAt makes no such check
// and would look the empty name up.
struct Aim {
    const char* target;  // an object, aimed at through its middle (a bone for skinned ones)
    int bone;            // -1: the object's own position
};

class QuorrelTest : public RayCastDemoScene {
protected:
    // This overload hides the base class's AimAt, which takes a point, so calls to that one from
    // this fixture's tests must be qualified with RayCastDemoScene.
    void AimAt(const Aim& aim) {
        const Vector3 point =
            aim.bone < 0 ? Object(aim.target).transform().position() : BonePosition(aim.target, aim.bone);
        RayCastDemoScene::AimAt(point);
    }
    // Returns the target's live list, not a copy, and shots add to it. A test that fires at the
    // same target in several cases has to clear it between them.
    static const Messages& Heard(const char* target) { return Target(target).received; }
};

TEST_F(QuorrelTest, RayCastHandlesTheNearestHitByItsType) {
    struct Case {
        const char* name;
        Vector3 point;  // aimed at; zero: the bone below
        Aim aim;
        const char* target;
        Messages messages;
        const char* hitLabel;  // console label 0
        bool timeHasNoHitPrefix;
        int hitEffects;
        int stickers;
    };
    // Each row separates one kind of hit by its traces: stickers appear only on the skinned body,
    // the hit effect only on the plain collider, and the rigid box leaves neither. The head row
    // also fixes the order of messages, "ApplyDamage" before "Kill".
    const Case cases[] = {
        {"a miss resets the console", {0, 100, 1}, {"", 0}, "SkinnedTarget", kNone, "---", true, 0, 0},
        {"a skinned body is wounded and marked",
         {},
         {"SkinnedTarget", 3},
         "SkinnedTarget",
         kDamage,
         "SkinnedTarget",
         false,
         0,
         1},
        {"a skinned head is wounded then killed",
         {},
         {"SkinnedTarget", 7},
         "SkinnedTarget",
         {"ApplyDamage", "Kill"},
         "SkinnedTarget",
         false,
         0,
         1},
        {"a rigid box is wounded",
         {},
         {"RigidTarget", -1},
         "RigidTarget",
         kDamage,
         "RigidTarget",
         false,
         0,
         0},
        {"a collider only gets the hit effect", {}, {"Crate", -1}, "Crate", kNone, "Crate", false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three lists are cleared, not just the one checked, because messages stay from case
        // to case.
        for (const char* name : {"SkinnedTarget", "RigidTarget", "Crate"}) Target(name).received.clear();
        // Clones from earlier cases may still be in the scene, so effects and stickers are
        // compared with the counts before the shot.
        const int effectsBefore = CountNamed("HitPS(Clone)");
        const int stickersBefore = CountNamed("Sticker(Clone)");
        // The name decides, not the point: a row with a target ignores its point, whatever it
        // holds.
        if (c.aim.target[0] != '\0') {
            AimAt(c.aim);
        } else {
            RayCastDemoScene::AimAt(c.point);
        }
        FireOnce();
        EXPECT_EQ(Heard(c.target), c.messages);
        EXPECT_EQ(LabelText("HitObject"), c.hitLabel);
        const std::string time = LabelText("DebugTimeConsole");
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the label begins with "No hit:".
        EXPECT_EQ(time.rfind("No hit:", 0) == 0, c.timeHasNoHitPrefix) << time;
        EXPECT_EQ(CountNamed("HitPS(Clone)") - effectsBefore, c.hitEffects);
        EXPECT_EQ(CountNamed("Sticker(Clone)") - stickersBefore, c.stickers);
    }
}

TEST_F(QuorrelTest, ASkinnedHitNamesItsClosestBoneAndASkinnedMissClearsIt) {
    AimAt({"SkinnedTarget", 3});
    FireOnce();
    EXPECT_EQ(LabelText("ClosestBone").rfind("bone", 0), 0U) << LabelText("ClosestBone");
    // The rigid box is hit here, but no skinned mesh is, and that alone must clear the bone name
    // left by the first shot.
    AimAt({"RigidTarget", -1});
    FireOnce();
    EXPECT_EQ(LabelText("ClosestBone"), "---");
}

TEST_F(QuorrelTest, RayCastAllHandlesTheColliderLastAndPassesWallsOnlyWhenAsked) {
    Shooter().fireType = FireType::RayCastAll;
    // Straight down +z through the near body's bone, the wall, and the same bone of the body behind.
    const Vector3 bone = BonePosition("SkinnedTarget", 4);
    // The eye takes the bone's x and y, and the identity rotation looks along +z, so the ray meets
    // whatever stands behind the bone in depth order.
    engine::Transform& eye = engine::Camera::main()->transform();
    eye.SetPosition({bone.x, bone.y, 0});
    eye.SetRotation(engine::Quaternion::identity());
    FireOnce();
    EXPECT_EQ(Heard("SkinnedTarget"), kDamage);
    EXPECT_EQ(Heard("Wall"), kNone) << "a collider hears nothing";
    EXPECT_EQ(CountNamed("HitPS(Clone)"), 1) << "the wall behind the body spawns the hit effect";
    EXPECT_EQ(Heard("SkinnedTargetBehindWall"), kNone);
    EXPECT_EQ(LabelText("HitObject"), "SkinnedTarget") << "the console shows the nearest hit";
    // The list names the wall too, while the label above shows only the nearest hit. A search is
    // used as the list holds other lines as well.
    EXPECT_NE(LabelText("HitList").find("You hit: Wall\n"), std::string::npos);

    // Only the flag changes between the two shots. The body behind the wall had heard nothing
    // before, so its single "ApplyDamage" must come from this second one.
    Shooter().passTroughWalls = true;
    FireOnce();
    EXPECT_EQ(Heard("SkinnedTargetBehindWall"), kDamage);
}

// Both shotgun types are held to the same result: a body is listed as hit but hears nothing, while
// a box hears five "ApplyDamage" messages from one shot.
TEST_F(QuorrelTest, PelletsMarkSkinnedBodiesButWoundOnlyRigidOnes) {
    struct Case {
        const char* name;
        FireType type;
        Aim aim;
        const char* target;
        size_t damageMessages;
    };
    const Case cases[] = {
        {"Shotgun on a body", FireType::Shotgun, {"SkinnedTarget", 3}, "SkinnedTarget", 0},
        {"ShotgunAll on a body", FireType::ShotgunAll, {"SkinnedTarget", 3}, "SkinnedTarget", 0},
        {"Shotgun on a box", FireType::Shotgun, {"RigidTarget", -1}, "RigidTarget", 5},
        {"ShotgunAll on a box", FireType::ShotgunAll, {"RigidTarget", -1}, "RigidTarget", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target(c.target).received.clear();
        Shooter().fireType = c.type;
        AimAt(c.aim);
        const int bloodBefore = CountNamed("BloodPS(Clone)");
        FireOnce();
        // The parentheses build a list of that many equal strings: 5 gives five times
        // "ApplyDamage", 0 gives an empty list.
        EXPECT_EQ(Heard(c.target), Messages(c.damageMessages, "ApplyDamage"));
        EXPECT_EQ(CountNamed("BloodPS(Clone)"), bloodBefore) << "pellets never bleed";
        const std::string list = LabelText("HitList");
        EXPECT_NE(list.find(std::string("You hit: ") + c.target), std::string::npos) << list;
        EXPECT_EQ(LabelText("HitObject"), "---") << "the labels are reset after the pellets";
        // After pellets the object label reads "---", as it does after a miss. The time label
        // tells the two apart, since only a miss starts it with "No hit:".
        EXPECT_EQ(LabelText("DebugTimeConsole").rfind("No hit:", 0), std::string::npos);
    }
}

// The first shot proves that a mesh outside the listed groups is passed over; the second, with the
// same settings, proves that the filter still lets its own group through.
TEST_F(QuorrelTest, TheGroupFilterNeverHitsMeshesOfOtherGroups) {
    Shooter().useGroupsIDs = true;
    Shooter().groupsIDs = {"other"};
    AimAt({"SkinnedTarget", 3});
    FireOnce();
    EXPECT_EQ(Heard("SkinnedTarget"), kNone);
    AimAt({"SkinnedTargetOtherGroup", 3});
    FireOnce();
    EXPECT_EQ(Heard("SkinnedTargetOtherGroup"), kDamage);
}

TEST_F(QuorrelTest, TheProjectileTypeFiresABulletThatWoundsWhatItMeets) {
    Shooter().fireType = FireType::Projectile;
    AimAt({"RigidTarget", -1});
    // The bullet leaves from the muzzle along the camera's view.
    Object("BulletPos").transform().SetRotation(engine::Camera::main()->transform().rotation());
    FireOnce();
    // Checked before more frames run, while the bullet is still on its way; the half second below
    // gives it time to arrive and be removed.
    EXPECT_EQ(CountNamed("Bullet(Clone)"), 1);
    EXPECT_EQ(LabelText("DebugTimeConsole"), "") << "a projectile shot writes no time";
    engine.RunFrames(30);
    EXPECT_EQ(Heard("RigidTarget"), kDamage);
    EXPECT_EQ(CountNamed("Bullet(Clone)"), 0) << "the demo bullet is removed after its hits";
}

TEST_F(QuorrelTest, KeysSwitchTypeWallsMenuAndWorkerThreads) {
    // The names expected after each press of F, not the starting one: the shooter begins at
    // RayCast, and the fifth press wraps round to it. The crosshair is hidden for Projectile
    // alone.
    const char* const order[] = {"RayCastAll", "Shotgun", "ShotgunAll", "Projectile", "RayCast"};
    const bool crosshairShown[] = {true, true, true, false, true};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(order[i]);
        PressKey(engine::KeyCode::F);
        EXPECT_EQ(LabelText("FireType"), order[i]);
        EXPECT_EQ(Object("Canvas").transform().Find("Crosshair")->gameObject().activeSelf(),
                  crosshairShown[i]);
    }

    PressKey(engine::KeyCode::C);
    EXPECT_EQ(LabelText("PassingWalls"), "Yes");
    PressKey(engine::KeyCode::C);
    EXPECT_EQ(LabelText("PassingWalls"), "No");

    auto* menu = Object("PanelSideMenu").GetComponent<engine::Animator>();
    PressKey(engine::KeyCode::M);
    EXPECT_TRUE(menu->GetBool("visible"));
    PressKey(engine::KeyCode::M);
    EXPECT_FALSE(menu->GetBool("visible"));

    // The worker-thread setting is read first rather than assumed, so the test holds whichever way
    // it starts. The label must name the new state: if threads were on, it reads "disabled".
    const bool before = DRCS::UseMT();
    PressKey(engine::KeyCode::P);
    EXPECT_EQ(DRCS::UseMT(), !before);
    EXPECT_EQ(LabelText("MTState"), before ? "Multi-Threading: disabled" : "Multi-Threading: enabled");
}

// The floor is 10, and it works in two ways. A step that would cross it stops there, so 15 less 10
// gives 10 and not 5; a distance already below it is left alone by both keys, so 5 stays 5.
TEST_F(QuorrelTest, DistanceKeysStepByTenAndKeepTheFloor) {
    struct Case {
        const char* name;
        float start;
        engine::KeyCode key;
        float expected;
    };
    const Case cases[] = {
        {"R adds ten", 100, engine::KeyCode::R, 110},
        {"T takes ten", 100, engine::KeyCode::T, 90},
        {"T at 10 stays", 10, engine::KeyCode::T, 10},
        {"T at 15 stops at 10", 15, engine::KeyCode::T, 10},
        {"R below 10 does nothing", 5, engine::KeyCode::R, 5},
        {"T below 10 does nothing", 5, engine::KeyCode::T, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shooter().shootDistance = c.start;
        PressKey(c.key);
        EXPECT_FLOAT_EQ(Shooter().shootDistance, c.expected);
        // The label has to follow even when the key changes nothing. The third case sets the
        // distance to 10 while the label still shows 90 from the case before, and expects "10".
        EXPECT_EQ(LabelText("RaycastDistance"), engine::ToString(c.expected));
    }
}

TEST_F(QuorrelTest, TheRightButtonZoomsInAndOutPastTheBounds) {
    engine::Camera& cam = *engine::Camera::main();
    // The press needs a frame of its own before the release, or the shooter would have no frame in
    // which to see it. One click starts the whole zoom; the button need not be held.
    engine::InputInjector::MouseButtonDown(1);
    engine.RunFrame();
    engine::InputInjector::MouseButtonUp(1);
    engine.RunFrames(30);
    EXPECT_TRUE(Shooter().zoomed);
    EXPECT_LE(cam.fieldOfView, 30);
    EXPECT_GT(cam.fieldOfView, 28) << "one frame's step past the bound at most";

    engine::InputInjector::MouseButtonDown(1);
    engine.RunFrame();
    engine::InputInjector::MouseButtonUp(1);
    engine.RunFrames(30);
    EXPECT_FALSE(Shooter().zoomed);
    // Only the lower bound is checked, because zooming out may step a little past 60 just as
    // zooming in may step below 30.
    EXPECT_GE(cam.fieldOfView, 60);
}

TEST_F(QuorrelTest, HoldingFireShootsOncePerRateOfPassesOfTheRestartedFireState) {
    struct Case {
        const char* name;
        float rate;  // passes of the 0.1 s "Fire" state between shots
        size_t fewest;
        size_t most;
    };
    // One second held: a shot restarts the state, so the next waits `rate` whole passes.
    const Case cases[] = {{"every pass", 1, 8, 10}, {"every second pass", 2, 4, 5}};
    AimAt({"RigidTarget", -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target("RigidTarget").received.clear();
        // Entry 0 is the rate of RayCast, the type the shooter starts with. Each of its shots at
        // the rigid box leaves one "ApplyDamage", so the length of the list is the number of
        // shots.
        Shooter().fireRates[0] = c.rate;
        engine.RunFrames(20);  // the state is past any gate: the first frame held fires
        engine::InputInjector::MouseButtonDown(0);
        engine.RunFrames(60);
        engine::InputInjector::MouseButtonUp(0);
        // The shooter needs this frame to notice the release before the sound is checked.
        engine.RunFrame();
        const size_t shots = Heard("RigidTarget").size();
        EXPECT_GE(shots, c.fewest);
        EXPECT_LE(shots, c.most);
        EXPECT_FALSE(Shooter().autogunSource->isPlaying()) << "releasing the button stops the loop";
    }
}

// Leaves out the demo scene, whose shooter comes fully set up, so that a test can build one with
// settings missing.
class QuorrelSettingsTest : public ::testing::Test {
protected:
    QuorrelSettingsTest() { ResetGameStatics(); }
    ~QuorrelSettingsTest() override { ResetGameStatics(); }
    engine::Engine engine;
};

TEST_F(QuorrelSettingsTest, MissingRatesAndTemplatesAreLoggedOnceAndLeaveTheirTypesOff) {
    engine::LogCapture log;
    engine::GameObject& player = engine::GameObject::Create("Player");
    // The shooter gets an animator beside it and a main camera below it, so the only things
    // missing are the settings under test.
    player.AddComponent<engine::Animator>();
    engine::GameObject& eye = engine::GameObject::Create("Eye");
    eye.transform().SetParent(&player.transform(), false);
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    auto& shooter = player.AddComponent<Quorrel>();
    // A single rate covers RayCast and nothing after it, which is why the log names entry 1 as the
    // first one missing.
    shooter.fireRates = {0};
    shooter.createStickObject = true;  // and no sticker template
    shooter.OnConstruct();             // the check again, with the settings in place

    EXPECT_TRUE(shooter.CanFire(FireType::RayCast));
    EXPECT_FALSE(shooter.CanFire(FireType::Shotgun));
    EXPECT_FALSE(shooter.CanFire(FireType::ShotgunAll));
    EXPECT_FALSE(shooter.CanFire(FireType::Projectile)) << "no bullet template";
    EXPECT_FALSE(shooter.CanThrowGrenade());
    EXPECT_TRUE(log.Contains("[Quorrel] fireRates has no entry 1"));
    EXPECT_TRUE(log.Contains("[Quorrel] no bullet template"));
    EXPECT_TRUE(log.Contains("[Quorrel] stickObjects is empty"));
    // The messages from the check are dropped here, so the error count at the end covers the
    // firing alone.
    log.Clear();

    // RayCast is left out because it can fire. For the other types the button is held over three
    // frames, so an error repeated on every attempt would be caught too.
    for (FireType type : {FireType::Shotgun, FireType::ShotgunAll, FireType::Projectile}) {
        shooter.fireType = type;
        engine::InputInjector::MouseButtonDown(0);
        engine.RunFrames(3);
        engine::InputInjector::MouseButtonUp(0);
        engine::InputInjector::MouseButtonDown(2);  // the grenade
        engine.RunFrame();
        engine::InputInjector::MouseButtonUp(2);
        engine.RunFrame();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "firing an unusable type is quiet";
}

// Uses the base fixture directly, so AimAt here is the one that takes a point.
TEST_F(RayCastDemoScene, AStickerWithoutItsComponentFacesAlongTheHitNormal) {
    // A template that carries no sticker is never loaded, so its creation rotation is what shows.
    engine::Resources::RegisterTemplate("Test/PlainMarker", [](engine::GameObject&) {});
    Shooter().stickObjects = {engine::Resources::LoadTemplate("Test/PlainMarker")};
    AimAt(BonePosition("SkinnedTarget", 3));
    DRCHitInfoRef hit = std::make_shared<DRCHitInfo>();
    // Casts the ray through the main camera before the shot to learn the expected point and
    // normal. The shot is fired from the same view, so its marker must agree with this hit.
    ASSERT_TRUE(DRCS::RayCast(DRCRay::RayCastMainCam(), 100, hit, false));
    FireOnce();
    GameObject& marker = Object("PlainMarker(Clone)");
    // The normal is brought to unit length first, because the marker's forward has length one and
    // the difference should measure direction only.
    EXPECT_LT((marker.transform().forward() - hit->hitNormal.normalized()).magnitude(), 1e-4f);
    EXPECT_LT((marker.transform().position() - hit->hitPoint).magnitude(), 1e-4f);
}

}  // namespace
