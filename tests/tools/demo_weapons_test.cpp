// The two smaller demo weapons in the demo scene: the simple weapon's fire
// gates, swap key, damage message and nearest-hit rule, and the advanced
// weapon that casts at its rate without touching anything.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "game/tools/raycast/demo_weapon_steps.h"
#include "game/tools/raycast/ray_cast_advanced.h"
#include "game/tools/raycast/simple_weapon.h"
#include "tests/tools/raycast_demo_test_support.h"

namespace {

using engine::GameObject;
using raycasttest::RayCastDemoScene;

// Hears the simple weapon's damage message with a value, or without one.
class ValueRecorder final : public engine::Component {
public:
    void Damage(int value) { values.push_back(value); }
    void DeclareMethods(engine::MethodTable& table) const override {
        // The damage message is sent by name and reaches the method through this table. The string
        // must equal the weapon's enemyDamageFunction, or nothing is recorded.
        table.Add("Damage", &ValueRecorder::Damage);
    }
    std::vector<int> values;
};
// Takes no argument and stores the game time of each message. Rays of one shot arrive in the same
// frame and so carry the same time.
class PlainRecorder final : public engine::Component {
public:
    void Damage() { times.push_back(engine::Time::time()); }
    void DeclareMethods(engine::MethodTable& table) const override {
        table.Add("Damage", &PlainRecorder::Damage);
    }
    std::vector<double> times;
};

// Adds a simple weapon of its own to the shared demo scene. The holder object owns the weapon, and
// the raw pointer is good only while that object lives.
class DemoWeaponsTest : public RayCastDemoScene {
protected:
    DemoWeaponsTest() {
        Shooter().SetEnabled(false);  // the shooter would answer the same buttons
        GameObject& holder = GameObject::Create("SimpleWeaponHolder");
        weapon = &holder.AddComponent<SimpleWeapon>();
        weapon->enemyDamageFunction = "Damage";
        weapon->surfaceHitPS = engine::Resources::LoadTemplate(content::kDemoHitTemplate);
        weapon->bloodPS = engine::Resources::LoadTemplate(content::kDemoBloodTemplate);
    }
    // Runs one more frame after the button goes up, so the weapon sees the release before the next
    // press.
    void HoldFire(int frames) {
        engine::InputInjector::MouseButtonDown(0);
        engine.RunFrames(frames);
        engine::InputInjector::MouseButtonUp(0);
        engine.RunFrame();
    }
    SimpleWeapon* weapon = nullptr;
};

TEST_F(DemoWeaponsTest, HoldingFireShootsAtMostOncePerRateOfTheWeapon) {
    struct Case {
        const char* name;
        SimpleWeapon::WeaponType type;
        double rate;
        size_t messagesPerShot;
    };
    // A shotgun shot sends five messages, one for each ray, so times are compared five entries
    // apart: entry 5 with entry 0, entry 6 with entry 1, and so on.
    const Case cases[] = {{"single ray every 0.1 s", SimpleWeapon::WeaponType::quorrel, 0.1, 1},
                          {"five rays every 0.5 s", SimpleWeapon::WeaponType::shotgun, 0.5, 5}};
    auto& recorder = Object("SkinnedTarget").AddComponent<PlainRecorder>();
    AimAt(BonePosition("SkinnedTarget", 3));
    // With no spread the five rays follow the same line. A ray that missed the body would leave
    // the message count no longer divisible by five.
    weapon->shotgunRaysSpreadAngle = 0;  // every ray meets the body
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.times.clear();
        weapon->weaponType = c.type;
        HoldFire(120);
        ASSERT_FALSE(recorder.times.empty());
        EXPECT_EQ(recorder.times.size() % c.messagesPerShot, 0U);
        for (size_t i = c.messagesPerShot; i < recorder.times.size(); i += c.messagesPerShot) {
            EXPECT_GT(recorder.times[i] - recorder.times[i - c.messagesPerShot], c.rate);
        }
        // The lower limit keeps a weapon that fires once and stops from passing. It takes the 120
        // frames as 2 seconds and allows a quarter of slack: 2 / 0.1 / 1.25 = 16 shots for the
        // single ray, and 3.2, cut to 3, for the shotgun.
        EXPECT_GE(recorder.times.size() / c.messagesPerShot, static_cast<size_t>(2.0 / c.rate / 1.25));
    }
}

TEST_F(DemoWeaponsTest, TheSwapKeyWorksOnlyWhileFireIsUp) {
    engine::InputInjector::MouseButtonDown(0);
    // Pressed while fire is held, so the type must stay as it was. The two presses after the
    // release go to the shotgun and back, which shows the key toggles between the two.
    PressKey(engine::KeyCode::F);
    EXPECT_EQ(weapon->weaponType, SimpleWeapon::WeaponType::quorrel);
    engine::InputInjector::MouseButtonUp(0);
    engine.RunFrame();
    PressKey(engine::KeyCode::F);
    EXPECT_EQ(weapon->weaponType, SimpleWeapon::WeaponType::shotgun);
    PressKey(engine::KeyCode::F);
    EXPECT_EQ(weapon->weaponType, SimpleWeapon::WeaponType::quorrel);
}

TEST_F(DemoWeaponsTest, ADamageValueBelowOneSendsTheMessageWithoutArgument) {
    auto& withValue = Object("SkinnedTarget").AddComponent<ValueRecorder>();
    AimAt(BonePosition("SkinnedTarget", 3));
    weapon->damageValue = 25;
    // Fires directly, past the button and the rate limit, so each call is exactly one shot and no
    // frame has to run.
    weapon->RaycastFire();
    // Compares the whole list, so a second message fails the test as well as a wrong value.
    EXPECT_EQ(withValue.values, std::vector<int>{25});

    engine::Destroy(withValue);
    auto& plain = Object("SkinnedTarget").AddComponent<PlainRecorder>();
    weapon->damageValue = 0;
    weapon->RaycastFire();
    EXPECT_EQ(plain.times.size(), 1U);
}

TEST_F(DemoWeaponsTest, OnlyTheNearestHitCounts) {
    // The body stands in front of the wall: blood and the message, no surface effect on the wall.
    auto& recorder = Object("SkinnedTarget").AddComponent<PlainRecorder>();
    AimAt(BonePosition("SkinnedTarget", 4));
    weapon->RaycastFire();
    EXPECT_EQ(recorder.times.size(), 1U);
    EXPECT_EQ(CountNamed("BloodPS(Clone)"), 1);
    // The wall lies on the same line behind the body. A surface effect here would mean that the
    // ray went on past its first hit.
    EXPECT_EQ(CountNamed("HitPS(Clone)"), 0);
    AimAt(Object("Crate").transform().position());
    weapon->RaycastFire();
    EXPECT_EQ(CountNamed("HitPS(Clone)"), 1) << "a collider gets the surface effect";
}

TEST_F(DemoWeaponsTest, TheAdvancedWeaponCastsAtItsRateAndOnlyFlashesTheMuzzle) {
    // The simple weapon answers the same mouse button and could leave its own hit effects and
    // messages, which would spoil the zero counts below.
    weapon->SetEnabled(false);
    auto& advanced = Object("Player").AddComponent<RayCastAdvanced>();
    advanced.cam = engine::Camera::main();
    advanced.fireRates = {0.1f, 0.5f, 2};
    advanced.fireType = FireType::ShotgunAll;
    // The aim is on a target that could take damage, so its empty list of received messages means
    // something.
    AimAt(Object("RigidTarget").transform().position());
    engine.RunFrames(40);  // past the shotguns' first half second of game time
    EXPECT_EQ(DemoCursor::locked, false);

    auto* flash = Object("Muzzle").GetComponent<engine::Renderer>();
    engine::InputInjector::MouseButtonDown(0);
    engine.RunFrame();
    // The flash must be visible in the very frame of the press, so it is checked before the long
    // hold.
    EXPECT_TRUE(flash->enabled()) << "the muzzle flash answers the broadcast";
    engine.RunFrames(60);
    engine::InputInjector::MouseButtonUp(0);
    engine.RunFrame();
    EXPECT_TRUE(Target("RigidTarget").received.empty());
    EXPECT_EQ(CountNamed("HitPS(Clone)"), 0);
    EXPECT_GT(advanced.shootTime, 0.9) << "it kept firing while held";

    advanced.cam = nullptr;
    // The time is set back to 0 after the camera is taken away. A shot would move it again, as the
    // check above shows, so a value still at 0 after 30 held frames proves that none was fired.
    advanced.shootTime = 0;
    HoldFire(30);
    EXPECT_EQ(advanced.shootTime, 0) << "inert without its camera";
}

}  // namespace
