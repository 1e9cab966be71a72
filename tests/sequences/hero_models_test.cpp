// The hero models: the in-mission hero's aim sampled from a whole-body clip
// at an elevation, its body by mission type and its gun mounted through the
// asset lookup (or, when the model cannot be had, no hero at all), and the
// post-game hero's pose and gun.

#include <gtest/gtest.h>

#include <cmath>

#include "content/code/content_pack.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/enemy.h"
#include "game/mission/mission_initializer.h"
#include "game/sequences/hero.h"
#include "game/sequences/hero_aim.h"

namespace sequencetest {
namespace {

using engine::GameObject;

// Builds heroes from the shipped content templates and checks their poses and guns through the
// transforms and renderers that result. The constructor registers the content, creates the
// preferences and sets up a mission, which the heroes depend on. A typical test equips a gun,
// instantiates a hero, runs its routine for a few frames and then measures the direction of the
// spine. Guns, preferences, registrations and game statics are shared by the process, so the
// destructor clears them.
class HeroModelsTest : public ::testing::Test {
protected:
    HeroModelsTest() {
        ResetGameStatics();
        PersistentAnchor::ResetForTesting();
        content::RegisterContent(content::DefaultContentFolder());
        PlayerPrefsController::prefsContainer.emplace();
        mission = &GameObject::Create("mission").AddComponent<MissionInitializer>();
        const int target = mission->thisMission.GetTargetEnemyID();  // a prey: no QTE particles
        // The mission's target needs an entry in the enemy table. An entry that is already there
        // is left as it is.
        if (GameDataHolder::enemies.Find(target) == nullptr) GameDataHolder::enemies.Add(target, Enemy{});
    }
    // The body of a destructor runs before the members are destroyed, so the engine still exists
    // during this clean-up.
    ~HeroModelsTest() override {
        GameDataHolder::guns.Clear();
        PlayerPrefsController::prefsContainer.reset();
        engine::Resources::ClearRegistrations();
        ResetGameStatics();
        PersistentAnchor::ResetForTesting();
    }

    // Equips level `step` of gun model `model`.
    static void Equip(int model, int step = 1) {
        Gun gun;
        gun.gunID = model;
        // Ids run in blocks of kStepsPerGun per model: model 3 at step 1 gets 2 * kStepsPerGun +
        // 1. Steps count from 1, while upgradeLevel counts from 0.
        gun.id = (model - 1) * GameDataHolder::kStepsPerGun + step;
        gun.upgradeLevel = step - 1;
        gun.scopeID = 2;
        // Equipping the same gun again reuses its entry, which happens when a test calls Equip in
        // a loop.
        if (GameDataHolder::guns.Find(gun.id) == nullptr) GameDataHolder::guns.Add(gun.id, gun);
        PlayerData::prefs().equippedGunID = gun.id;
    }

    HeroAim& MissionHero() {
        // Each call makes a new hero in the scene. The caller gets a reference and does not own
        // the object.
        GameObject& object = engine::Instantiate(*engine::Resources::LoadTemplate("HeroAim"));
        return *object.GetComponent<HeroAim>();
    }

    void Spawn(HeroAim& hero, engine::Transform* gameplayHolder) {
        // SpawnGun is a routine that spreads over frames, so it is started on the hero and given
        // five frames. Success is not checked here, which lets a test spawn a hero that is meant
        // to fail.
        hero.StartRoutine(hero.SpawnGun(gameplayHolder));
        engine.RunFrames(5);
    }

    // Elevation of the body's spine, degrees (positive up).
    static float SpineElevation(const HeroAim& hero) {
        const engine::Transform* spine = hero.heroBody->transform().Find("Spine");
        // The forward vector has length 1, so its y is the sine of the elevation. The factor turns
        // radians into degrees.
        return std::asin(spine->forward().y) * 57.29578f;
    }

    [[nodiscard]] static bool AnyRendererOn(const HeroAim& hero) {
        // An entry can refer to a renderer that has been destroyed, so the reference is tested
        // before use. An empty list counts as nothing shown.
        for (const auto& renderer : hero.renderers)
            if (renderer && renderer->enabled()) return true;
        return false;
    }

    // Members are initialised before the constructor's body runs, so the engine is up when the
    // first object is created. The name also matches the namespace, but a name before :: ignores
    // variables, so engine::Resources still resolves.
    engine::Engine engine;
    MissionInitializer* mission = nullptr;
};

TEST_F(HeroModelsTest, TheAimSamplesTheClipAtTheElevationsFraction) {
    Equip(3);
    HeroAim& hero = MissionHero();
    Spawn(hero, nullptr);
    ASSERT_TRUE(hero.IsReady());
    // The clip runs from 24.5 degrees down to -28.5, a sweep of -53. The fraction is (elevation -
    // 24.5) / -53, so -2 gives -26.5 / -53 = 0.5.
    EXPECT_EQ(hero.angleMod, -53);
    struct Case {
        const char* name;
        float elevation;
        float fraction;
        float posed;  // the spine's elevation
    };
    const Case cases[] = {{"top of the clip", 24.5f, 0, 24.5f},
                          {"bottom of the clip", -28.5f, 1, -28.5f},
                          {"half way", -2, 0.5f, -2},
                          {"above: below 0, unclamped", 50, -25.5f / 53, 24.5f},
                          {"below: above 1, unclamped", -40, 64.5f / 53, -28.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero.Aim(c.elevation);
        EXPECT_NEAR(hero.angleValue, c.fraction, 1e-5f);
        EXPECT_NEAR(SpineElevation(hero), c.posed, 1e-2f);
    }
}

TEST_F(HeroModelsTest, TheSameAngleAgainSamplesNothing) {
    Equip(3);
    HeroAim& hero = MissionHero();
    Spawn(hero, nullptr);
    hero.Aim(10.0f);
    engine::Transform* spine = hero.heroBody->transform().Find("Spine");
    // The spine is turned by hand so that a second sampling would show: it would bring back 10
    // degrees where 0 is expected.
    spine->SetLocalRotation(engine::Quaternion::identity());
    hero.Aim(10.0f);
    engine.RunFrame();
    EXPECT_NEAR(SpineElevation(hero), 0, 1e-4f) << "not re-posed";
    // A changed angle has to sample again, and it overwrites the rotation set by hand.
    hero.Aim(11.0f);
    EXPECT_NEAR(SpineElevation(hero), 11, 1e-2f);
}

TEST_F(HeroModelsTest, BeforeItsBodyTheHeroSamplesWithoutAGunAfterwardsItWaitsForOne) {
    GameObject& object = GameObject::Create("hero");
    auto& hero = object.AddComponent<HeroAim>();
    auto& animation = object.AddComponent<engine::Animation>();
    // The clip is bare, since this test reads the computed fraction and no pose. Its name has to
    // match currentAnimName below.
    animation.AddClip(std::make_shared<engine::AnimationClip>("anim_All_1", 1.0f), "anim_All_1");
    hero.animations.emplace_back(&animation);
    hero.currentAnimName = "anim_All_1";
    hero.Aim(-2.0f);
    EXPECT_NEAR(hero.angleValue, 0.5f, 1e-5f) << "not initialised: samples";
    hero.InitBody(1);  // the scene names no body: logged, still initialised
    hero.Aim(24.5f);
    // Sampling at 24.5 would have set the fraction to 0, so the unchanged 0.5 shows that the call
    // was held back.
    EXPECT_NEAR(hero.angleValue, 0.5f, 1e-5f) << "initialised, no gun: waits";
}

TEST_F(HeroModelsTest, SpawnGunBuildsTheBodyForTheMissionAndMountsTheGun) {
    struct Case {
        const char* name;
        bool underwater;
        const char* body;
    };
    for (const Case c : {Case{"above water", false, "HeroBodyNormal(Clone)"},
                         Case{"underwater", true, "HeroBodyUnderwater(Clone)"}}) {
        SCOPED_TRACE(c.name);
        // The level id alone decides which body is built, so it has to be set before the hero
        // spawns.
        mission->thisMission.levelID = c.underwater ? GameMissionData::kUnderwaterLevelID : 1;
        Equip(3);
        HeroAim& hero = MissionHero();
        GameObject& gameplayHolder = GameObject::Create("WeaponsHolder");
        Spawn(hero, &gameplayHolder.transform());
        ASSERT_TRUE(hero.heroBody);
        EXPECT_EQ(hero.heroBody->gameObject().name(), c.body);
        EXPECT_EQ(hero.currentAnimName, "anim_All_3");
        ASSERT_TRUE(hero.fakeGunPreview);
        EXPECT_EQ(hero.fakeGunPreview->gunID, 3);
        // The first-person weapon's holder is moved under the hero's own holder, which is why
        // replacing the gun model must not take it along.
        EXPECT_EQ(gameplayHolder.transform().parent(), hero.weaponHolder.Get());
        EXPECT_EQ(hero.renderers.size(), 2u) << "the body's mesh and the gun's renderer";
        EXPECT_FALSE(AnyRendererOn(hero)) << "hidden in normal play";
        hero.ShowHero();
        EXPECT_TRUE(AnyRendererOn(hero));

        // Another gun replaces the model; the body and its first clip stay.
        const HeroBody* body = hero.heroBody.Get();
        // The hero now has a body, so this second spawn has to swap the gun and nothing else.
        Equip(5);
        Spawn(hero, &gameplayHolder.transform());
        EXPECT_EQ(hero.heroBody.Get(), body);
        EXPECT_EQ(hero.fakeGunPreview->gunID, 5);
        // ShowHero had switched the renderers on. Spawning another gun hides the hero again.
        EXPECT_FALSE(AnyRendererOn(hero));
        // The Ref turns false once its object is destroyed, so it can be tested after the next
        // frame, where a plain reference would dangle.
        const engine::Ref<engine::Transform> holder(gameplayHolder.transform());
        // Destruction of the old model may take until the next frame, so the holder is checked
        // after one.
        engine.RunFrame();
        ASSERT_TRUE(holder) << "the first-person weapon did not go with the old model";
        EXPECT_EQ(holder->parent(), hero.weaponHolder.Get());
    }
}

TEST_F(HeroModelsTest, WithoutItsGunModelTheHeroStaysHiddenAndCannotAim) {
    EXPECT_EQ(HeroGunBundleName(3), "guns/gun3asset");
    Equip(15);  // no display model ships for a fifteenth gun
    HeroAim& hero = MissionHero();
    GameObject& gameplayHolder = GameObject::Create("WeaponsHolder");
    // The capture has to exist before the spawn, or the message would be missed.
    engine::LogCapture log;
    Spawn(hero, &gameplayHolder.transform());
    EXPECT_TRUE(log.Contains("\"PostGameWeapon15\" cannot be supplied"));
    EXPECT_FALSE(hero.IsReady());
    EXPECT_FALSE(hero.gunGo);
    EXPECT_EQ(gameplayHolder.transform().parent(), nullptr) << "the first-person weapon stays where it was";
    // Aiming a hero that isn't ready has to be harmless and must not bring its renderers on.
    hero.Aim(5.0f);
    EXPECT_FALSE(AnyRendererOn(hero));
    EXPECT_EQ(hero.SpawnQTEParticles(), nullptr);
}

TEST_F(HeroModelsTest, ThePostGameHeroPosesPerGroupAndShrinksPremiumGuns) {
    struct Case {
        const char* name;
        int model;
        float scale;
        float poseYaw;  // the pose clip sweeps -20..20 degrees over the groups
    };
    // The pose fraction is the model number over 14: model 3 gives -20 + 40 * 3 / 14, about -11.4
    // degrees, and model 14 gives exactly 20.
    const Case cases[] = {{"an ordinary gun", 3, 1, -20 + 40 * 3.0f / 14},
                          {"a premium gun (group 5)", 6, 0.69f, -20 + 40 * 6.0f / 14},
                          {"the last group samples the end of the clip", 14, 1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = engine::Instantiate(*engine::Resources::LoadTemplate("PostGameHero"));
        auto& hero = *object.GetComponent<Hero>();
        Equip(c.model);
        // SamplePlayerPose takes a group counted from 0, while GetGunHolder below takes the model
        // counted from 1, hence the - 1 here and not there.
        hero.StartRoutine(hero.SamplePlayerPose(c.model - 1));
        engine.RunFrames(5);
        ASSERT_TRUE(hero.gunGo);
        // lossyScale includes the scale of the parents, so this checks the size in the world and
        // not just the gun's own factor.
        EXPECT_NEAR(hero.gunGo->transform().lossyScale().x, c.scale, 1e-4f);
        EXPECT_EQ(hero.gunGo->transform().parent(), hero.GetGunHolder(c.model));
        EXPECT_FALSE(hero.gunGo->activeSelf()) << "hidden until the screen shows it";
        const engine::Transform* spine = object.transform().Find("Spine");
        const engine::Vector3 f = spine->forward();
        EXPECT_NEAR(std::atan2(f.x, f.z) * 57.29578f, c.poseYaw, 1e-2f);
    }
    // Valid models run from 1 to 14. The numbers just outside give null instead of reading past
    // the holders.
    EXPECT_EQ(Hero().GetGunHolder(0), nullptr);
    EXPECT_EQ(Hero().GetGunHolder(15), nullptr);
}

}  // namespace
}  // namespace sequencetest
