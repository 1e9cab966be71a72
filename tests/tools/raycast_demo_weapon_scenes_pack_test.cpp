// The shipped scenes of the mesh ray-cast demo's two smaller weapons: the
// simple weapon's held fire kills the body it meets by its message and marks
// what else it meets, each effect clearing itself away; the advanced weapon's
// ray types only flash the muzzle while its bullet wounds what it meets; the
// markers stand where the rays and the sphere casts leave from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/tools/raycast_demo_weapon_scenes.h"
#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "game/tools/raycast/drcd.h"
#include "game/tools/raycast/ray_cast_advanced.h"
#include "game/tools/raycast/simple_weapon.h"
#include "tests/tools/raycast_demo_test_support.h"

// A named namespace: the folder's tests are compiled together.
namespace demo_weapon_scenes {

using engine::Vector3;
using raycasttest::RayCastDemoScene;
using Messages = std::vector<std::string>;

// A point of a target: a bone's for a skinned body, else the object's own position.
struct Aim {
    const char* target;
    int bone;  // -1: the object's position
};

class DemoWeaponScene : public RayCastDemoScene {
protected:
    using RayCastDemoScene::RayCastDemoScene;
    void AimAt(const Aim& aim) {
        RayCastDemoScene::AimAt(aim.bone < 0 ? Object(aim.target).transform().position()
                                             : BonePosition(aim.target, aim.bone));
    }
    // The fire button held for one frame, as a tap gives it.
    void TapFire() {
        engine::InputInjector::MouseButtonDown(0);
        engine.RunFrame();
        engine::InputInjector::MouseButtonUp(0);
        engine.RunFrame();
    }
};

class SimpleWeaponDemo : public DemoWeaponScene {
protected:
    SimpleWeaponDemo() : DemoWeaponScene(content::kSimpleWeaponDemoScene) {}
    static SimpleWeapon& Weapon() { return *engine::FindObjectOfType<SimpleWeapon>(); }
};

class AdvancedWeaponDemo : public DemoWeaponScene {
protected:
    AdvancedWeaponDemo() : DemoWeaponScene(content::kAdvancedWeaponDemoScene) {}
    static RayCastAdvanced& Weapon() { return *engine::FindObjectOfType<RayCastAdvanced>(); }
};

TEST_F(SimpleWeaponDemo, AShotKillsTheBodyItMeetsMarksWhatElseItMeetsAndTheEffectsClearAway) {
    using Type = SimpleWeapon::WeaponType;
    struct Case {
        const char* name;
        Type type;
        Aim aim;
        const char* effect;  // the copy the shot leaves at its hit
        Messages heard;
    };
    const Case cases[] = {
        {"a single ray bleeds the near body and kills it",
         Type::quorrel,
         {"SkinnedTarget", 3},
         "BloodPS(Clone)",
         {content::kSimpleWeaponDamageMessage}},
        {"a single ray marks the rigid box", Type::quorrel, {"RigidTarget", -1}, "HitPS(Clone)", {}},
        {"the shotgun's rays mark the crate", Type::shotgun, {"Crate", -1}, "HitPS(Clone)", {}},
    };
    EXPECT_NE(engine::Camera::main()->GetComponent<DrawRay>(), nullptr)
        << "the rays leave from the marked eye";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target(c.aim.target).received.clear();
        Weapon().weaponType = c.type;
        Weapon().shootTime = -10;  // due at once
        AimAt(c.aim);
        TapFire();
        EXPECT_EQ(Target(c.aim.target).received, c.heard);
        EXPECT_EQ(Target(c.aim.target).killed, !c.heard.empty());
        EXPECT_GE(CountNamed(c.effect), 1);
        engine.RunFrames(40);  // past the longest effect's half second
        EXPECT_EQ(CountNamed(c.effect), 0) << "the effect's copy is gone once it has played";
    }
}

TEST_F(AdvancedWeaponDemo, ItsRayTypesOnlyFlashTheMuzzleAndItsBulletWoundsWhatItMeets) {
    struct Case {
        const char* name;
        FireType type;
        Aim aim;
        Messages heard;  // after the bullet's flight
    };
    const Case cases[] = {
        {"a single ray touches nothing", FireType::RayCast, {"SkinnedTarget", 3}, {}},
        {"the shotgun's rays touch nothing", FireType::ShotgunAll, {"RigidTarget", -1}, {}},
        {"the bullet wounds the rigid box", FireType::Projectile, {"RigidTarget", -1}, {"ApplyDamage"}},
    };
    for (const char* muzzle : {"BulletPos", "GrenadePos"}) {
        EXPECT_NE(Object(muzzle).GetComponent<DrawSphereDistance>(), nullptr)
            << muzzle << ": a sphere cast leaves from it";
    }
    auto* flash = Object("Muzzle").GetComponent<engine::Renderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target(c.aim.target).received.clear();
        Weapon().fireType = c.type;
        Weapon().shootTime = -10;
        AimAt(c.aim);
        Object("BulletPos").transform().SetRotation(engine::Camera::main()->transform().rotation());
        engine::InputInjector::MouseButtonDown(0);
        engine.RunFrame();
        EXPECT_TRUE(flash->enabled()) << "the muzzle answers the weapon's broadcast";
        engine::InputInjector::MouseButtonUp(0);
        engine.RunFrames(30);
        EXPECT_EQ(Target(c.aim.target).received, c.heard);
        if (c.type != FireType::Projectile) {
            EXPECT_EQ(CountNamed("HitPS(Clone)") + CountNamed("BloodPS(Clone)"), 0)
                << "a ray leaves no effect";
        }
    }
}

}  // namespace demo_weapon_scenes
