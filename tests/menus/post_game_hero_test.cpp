// The results page's hunter: the pose of the result at the map's post-game
// spot with the equipped gun in its hands, kept over a restart with the same
// result and rebuilt for the other one; the diver of underwater maps.

#include "game/menus/post_game_hero.h"

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "engine/core/world.h"
#include "game/core/routine_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_holder.h"
#include "game/sequences/hero.h"
#include "tests/data/energy_test_support.h"

namespace {

// Builds a small stage by hand and runs the pose coroutines on engine frames. The fixture
// registers the content, loads the guns, sets up an inactive mission with its spawn holder and
// links a PostGameHero to its templates, node and camera. A test then calls Pose, which starts
// Await as a routine; Await picks the win or the lose coroutine, waits for it and raises the flag
// that ends Pose's frame loop. The outcome is then read from the fields of heroes. The mission
// instance and isUnderwater are static, so they are not tied to one fixture object.
class PostGameHeroTest : public energy_testing::EnergyTest {
protected:
    PostGameHeroTest() {
        content::RegisterContent();  // the hero templates and the guns' display models
        GameDataHolder::LoadGuns();
        engine::GameObject& mission = engine::GameObject::Create("Mission");
        // Switched off before the components are added, so they join an inactive object; the
        // static instance is set by hand below.
        mission.SetActive(false);
        auto& initializer = mission.AddComponent<MissionInitializer>();
        MissionInitializer::instance = engine::Ref<MissionInitializer>(initializer);
        auto& holder = mission.AddComponent<SpawnHolder>();
        engine::GameObject& spot = engine::GameObject::Create("PostGameHeroPos");
        // Away from the origin, so a hunter left at zero fails the later check that x is 3.
        spot.transform().SetPosition({3, 1, 4});
        holder.postGameHeroPos = engine::Ref<engine::Transform>(spot.transform());
        engine::GameObject& object = engine::GameObject::Create("Hero");
        heroes = &object.AddComponent<PostGameHero>();
        heroes->heroWinTemplate = engine::Resources::LoadTemplate("PostGameHero");
        heroes->heroLoseTemplate = engine::Resources::LoadTemplate("PostGameHeroLose");
        heroes->HeroUnderwaterWinLoseTemplate = engine::Resources::LoadTemplate("PostGameHeroUnderwater");
        heroes->heroPos = engine::Ref<engine::Transform>(engine::GameObject::Create("HeroPos").transform());
        camera = &engine::GameObject::Create("HeroCam").AddComponent<engine::Camera>();
        heroes->heroCam = engine::Ref<engine::Camera>(*camera);
    }
    // The flag is static and outlives the fixture; left true, it would make the next test pose the
    // diver.
    ~PostGameHeroTest() override { MissionInitializer::isUnderwater = false; }

    // The page's wait for a pose routine.
    void Pose(bool win) {
        bool done = false;
        heroes->StartRoutine(Await(win, done));
        // Stops as soon as the flag is up; the limit of 60 frames turns a pose that never ends
        // into a failure instead of a hang.
        for (int frame = 0; frame < 60 && !done; ++frame) engine.RunFrame();
        ASSERT_TRUE(done) << "the pose routine ended";
    }
    engine::Routine Await(bool win, bool& done) {
        // A local first: GCC 12 destroys a routine chosen inside the co_await expression twice.
        engine::Routine pose = win ? heroes->CreateWinHero() : heroes->CreateLoseHero();
        co_await pose;
        done = true;
    }

    PostGameHero* heroes = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(PostGameHeroTest, TheSameResultKeepsTheHunterAndItsGunTheOtherRebuildsThem) {
    ASSERT_NO_FATAL_FAILURE(Pose(true));
    engine::GameObject* first = heroes->currentHeroGO.Get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(heroes->isWinPose);
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(first->transform().parent(), heroes->heroPos.Get());
    EXPECT_NEAR(heroes->transform().position().x, 3, 1e-5f) << "at the map's post-game spot";
    ASSERT_TRUE(heroes->gunGo) << "the equipped gun's display model";
    const int model = GameDataHolder::GetEquippedGun().gunID;
    ASSERT_TRUE(heroes->hero);
    EXPECT_EQ(heroes->gunGo->transform().parent(), heroes->hero->GetGunHolder(model));
    engine::GameObject* gun = heroes->gunGo.Get();

    // The raw pointers from the first pose are compared by identity, so a hunter destroyed and
    // made again would not pass for the kept one.
    ASSERT_NO_FATAL_FAILURE(Pose(true));
    EXPECT_EQ(heroes->currentHeroGO.Get(), first) << "a second win keeps the hunter";
    EXPECT_EQ(heroes->gunGo.Get(), gun) << "and its gun";

    ASSERT_NO_FATAL_FAILURE(Pose(false));
    EXPECT_FALSE(heroes->isWinPose);
    EXPECT_NE(heroes->currentHeroGO.Get(), first) << "a loss after a win rebuilds it";
    EXPECT_TRUE(heroes->gunGo);
}

TEST_F(PostGameHeroTest, AnUnderwaterMissionShowsTheDiverWithoutGunOrHeroCamera) {
    // Set after the fixture is built, so the diver has to be chosen when the pose is made.
    MissionInitializer::isUnderwater = true;
    ASSERT_NO_FATAL_FAILURE(Pose(false));
    EXPECT_TRUE(heroes->currentHeroGO);
    EXPECT_FALSE(heroes->gunGo);
    EXPECT_FALSE(heroes->hero);
    EXPECT_FALSE(camera->enabled());
}

}  // namespace
