// The boss loader: the avatar row by the current boss, the presentation
// slowing Global along its curve, a key press skipping it once, the rig's own
// end, and the slow-motion run that works with or without its end screen.

#include "game/mission/boss_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/code/core/core_templates.h"
#include "content/code/data/language_templates.h"
#include "content/code/loading/loader_templates.h"
#include "content/code/mission/mission_loader_templates.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_data.h"
#include "game/data/string_label.h"
#include "game/enemy/enemy.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/boss_anim_end.h"
#include "game/mission/boss_presentation.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/run_rawrrr_slo_mo.h"

namespace {

using Calls = std::vector<std::string>;
using Status = BossAvatar::AvatarStatus;
// Game time from Load until the map is up and the loader waits for the set-up to end.
// ToThePresentation and the template-copy test both let this much pass before they call
// RaiseOnEnd; the stone clip's length comes from the content, so the sum follows it when the clip
// changes.
constexpr int kBossID = 22;
// One id for each slot. The ids start at 22, so an id minus 22 is the index into the loader's
// bossAvatarsData, and the last slot repeats the first id: two slots may show the same boss.
constexpr std::array<int, BossLoader::kSlots> kBosses{22, 23, 24, 25, 26, 22};
constexpr float kBossToTheMapSeconds = 0.2f + content::kStoneClipSeconds + 0.2f + 0.5f;

// Puts up the least a boss load needs: the loader templates, a one-object map scene, a row for the
// boss in the enemy table, a selected mission aimed at it and a spawn point. The hand-over
// callbacks write their names into calls, so a test can compare the whole sequence of what the
// loader asked of the mission. The engine is a member, built before the constructor body creates
// objects and still alive while the destructor body runs.
class BossLoaderTest : public ::testing::Test {
protected:
    BossLoaderTest() {
        ResetGameStatics();
        content::RegisterCoreTemplates();
        content::RegisterLanguageTemplates();
        content::RegisterLoaderTemplates();
        content::RegisterMissionLoaderTemplates();
        // The scene name must match Global::levelToLoad set below, as that is the level the loader
        // is to open.
        engine::SceneManager::RegisterScene("Map1", [] { engine::GameObject::Create("Map1Terrain"); });
        GameDataHolder::enemies.Add(kBossID, Enemy{});
        auto mission = std::make_shared<GameMissionData>();
        mission->levelID = 1;
        // The mission's target and the enemy table row share kBossID. The two boss screens find
        // their information through this pair, so changing one id alone would leave them without a
        // row.
        mission->targetEnemy.enemyID = kBossID;
        PlayerData::selectedMissionGameData = mission;
        Global::levelToLoad = "Map1";
        spawnPoint = engine::GameObject::Create("BossSpawnPos");
        // The load goes through other scenes before the boss is shown. Without this the spawn
        // point would go with the first scene change, and the bound position callback would return
        // null.
        engine::DontDestroyOnLoad(*spawnPoint);
        spawnPoint->transform().SetPosition({4, 0, 20});
        // Each callback captures this, so the binding may be used only while the fixture lives.
        // The position callback looks at the Ref when called, not when bound, and so gives null
        // once the spawn point is gone.
        LoaderHandOver::Bind({[this] { calls.push_back("StartGame"); },
                              [this] { calls.push_back("EnableControl"); }, nullptr,
                              [this](bool on) { calls.push_back(on ? "back on" : "back off"); },
                              [this] { return spawnPoint ? &spawnPoint->transform() : nullptr; }});
        // A bare object with no enemy controller, kept across scene loads like the spawn point. It
        // lets the presentation tests run without a boss model.
        bossTemplate = engine::GameObject::Create("BossPoolTemplate");
        engine::DontDestroyOnLoad(*bossTemplate);
    }
    ~BossLoaderTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 1.5 s gives 90.5,
    // cut to 90 frames.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Needs a live loader, since it dereferences the instance. A loader of another kind makes the
    // reference cast throw, which fails the test at once.
    [[nodiscard]] static BossLoader& Current() { return dynamic_cast<BossLoader&>(*BaseLoader::instance); }
    [[nodiscard]] static float GlobalScale() {
        return TimeManager::Instance()->GetTimeScale(TimeManager::Timelines::Global);
    }
    // Through the close, "Blank", the map and the set-up's end to the opened stones and the rig.
    void ToThePresentation() {
        // The order matters: RaiseOnEnd comes only after the map is up, and the stones then need
        // their whole clip to open. The extra 0.05 s is three frames of margin, so the rig exists
        // when the test goes on.
        BossLoader::Load(true, kBosses, 0, std::make_shared<StringData>("Kill the boss"), true);
        RunSeconds(kBossToTheMapSeconds);
        LoaderHandOver::RaiseOnEnd(bossTemplate.Get(), kBossID);
        RunSeconds(content::kStoneClipSeconds + 0.05f);
    }

    engine::Engine engine;
    Calls calls;
    engine::Ref<engine::GameObject> spawnPoint;
    engine::Ref<engine::GameObject> bossTemplate;
};

// The three arrays share the slot as their index. A number of 0 means the slot was given no boss
// and keeps its empty sprite.
struct RowCase {
    const char* name;
    int currentBoss;
    std::array<int, BossLoader::kSlots> ids;
    std::array<Status, BossLoader::kSlots> statuses;
    std::array<int, BossLoader::kSlots> numbers;
};

// In the third case boss 2 is current and slot 1 holds the unknown id 7. Slot 1 lies before the
// current one and would otherwise be Completed, but it stays Hidden with number 0, while slot 0 is
// Completed and slots 3 to 5 are Hidden.
TEST_F(BossLoaderTest, TheAvatarRowFollowsTheCurrentBoss) {
    const RowCase cases[] = {
        {"the first boss",
         0,
         kBosses,
         {Status::Current, Status::Hidden, Status::Hidden, Status::Hidden, Status::Hidden, Status::Hidden},
         {22, 23, 24, 25, 26, 22}},
        {"the last boss",
         5,
         kBosses,
         {Status::Completed, Status::Completed, Status::Completed, Status::Completed, Status::Completed,
          Status::Current},
         {22, 23, 24, 25, 26, 22}},
        {"an id that is no boss keeps the slot as it was",
         2,
         {22, 7, 24, 25, 26, 22},
         {Status::Completed, Status::Hidden, Status::Current, Status::Hidden, Status::Hidden, Status::Hidden},
         {22, 0, 24, 25, 26, 22}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The loader of the case before must be gone before the next Load, or its row could be the
        // one examined. The first case has none to destroy.
        if (BaseLoader::instance) engine::DestroyImmediate(BaseLoader::instance->gameObject());
        // No frame runs between this call and the checks, so the row has to be filled within Load
        // itself.
        BossLoader::Load(false, c.ids, c.currentBoss, nullptr, true);
        BossLoader& loader = Current();
        EXPECT_EQ(loader.avatarNumbers, c.numbers);
        for (int slot = 0; slot < BossLoader::kSlots; ++slot) {
            SCOPED_TRACE(slot);
            const BossAvatar& avatar = *loader.avatars[slot];
            EXPECT_EQ(avatar.avatarStatus, c.statuses[slot]);
            // An unfilled slot must be left before the sprite lookup below: id 7 would give the
            // index 7 - 22 = -15.
            if (c.numbers[slot] == 0) {
                EXPECT_EQ(avatar.avatarRenderer->sprite(), nullptr);
                continue;
            }
            EXPECT_EQ(avatar.avatarRenderer->sprite(), loader.bossAvatarsData[c.ids[slot] - 22].sprite);
            // The lock is shown on Hidden slots alone; Completed and Current ones go without it.
            // Size tells the current boss apart, at 0.85 against 0.7 for the others.
            EXPECT_EQ(avatar.bossLocked->activeSelf(), c.statuses[slot] == Status::Hidden);
            EXPECT_FLOAT_EQ(avatar.transform().localScale().x,
                            c.statuses[slot] == Status::Current ? 0.85f : 0.7f);
        }
        // The objective hangs under the current boss's avatar, so it moves along the row with
        // currentBoss.
        EXPECT_EQ(loader.objectiveHolder->transform().parent(), &loader.avatars[c.currentBoss]->transform());
    }
}

// The presentation rig and the end screen fill the same texts: the boss's
// information and the icon of its kind, from the selected mission.
TEST_F(BossLoaderTest, BothBossScreensShowTheBosssInformationAndTheIconOfItsKind) {
    // Two separate sprites without a texture are enough, because the checks compare pointers and
    // not pictures.
    const std::shared_ptr<engine::Sprite> prey = engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f});
    const std::shared_ptr<engine::Sprite> hunter =
        engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f});
    // Wires the fields that both screens inherit from BossTexts. The object is activated last, so
    // whatever runs on activation finds its label and icons already set; callers must therefore
    // hand it over inactive.
    auto screen = [&](BossTexts& texts, engine::GameObject& object) {
        engine::GameObject& information = engine::GameObject::Create("EnemyInformation");
        information.AddComponent<engine::TextMesh>();
        texts.enemyInformationLabel = information.AddComponent<StringLabel>();
        texts.enemyInformationLabel->usesOnlyMainFont = true;
        texts.enemyTypeIcon =
            engine::GameObject::Create("EnemyTypeIcon").AddComponent<engine::SpriteRenderer>();
        texts.preyIcon = prey;
        texts.hunterIcon = hunter;
        object.SetActive(true);
    };
    for (const TypesOfEnemies type : {TypesOfEnemies::Prey, TypesOfEnemies::Hunter}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Find gives a pointer to the table's own row, so the type and text written here are what
        // the screens read afterwards.
        Enemy* boss = GameDataHolder::enemies.Find(kBossID);
        ASSERT_NE(boss, nullptr);
        boss->type = type;
        boss->enemyInformaction = std::make_shared<StringData>("Eats hunters");
        const std::shared_ptr<engine::Sprite>& icon = type == TypesOfEnemies::Hunter ? hunter : prey;

        engine::GameObject& rig = engine::GameObject::Create("Rig");
        rig.SetActive(false);
        auto& presentation = rig.AddComponent<BossPresentation>();
        screen(presentation, rig);
        // Starting the animation is enough for the rig to fill its texts, whereas the end screen
        // below is filled by an explicit FillBossTexts.
        presentation.StartBossAnimation(
            spawnPoint->transform(), [] {}, nullptr);
        EXPECT_EQ(presentation.enemyTypeIcon->sprite(), icon) << "the presentation rig";
        EXPECT_EQ(presentation.enemyInformationLabel->gameObject().GetComponent<engine::TextMesh>()->text,
                  "Eats hunters");

        engine::GameObject& end = engine::GameObject::Create("End");
        end.SetActive(false);
        auto& endScreen = end.AddComponent<BossAnimEnd>();
        screen(endScreen, end);
        endScreen.FillBossTexts();
        EXPECT_EQ(endScreen.enemyTypeIcon->sprite(), icon) << "the end screen";
    }
}

TEST_F(BossLoaderTest, ThePresentationSlowsGlobalAlongItsCurveAndAnyKeySkipsItOnce) {
    ToThePresentation();
    BossLoader& loader = Current();
    // These two are asserted rather than expected, as the rest of the test dereferences the rig
    // and fires the key action.
    ASSERT_TRUE(loader.bossCam);
    ASSERT_TRUE(Global::anyKeyAction);
    EXPECT_TRUE(Global::inputEnabled);
    EXPECT_EQ(loader.loaderBossController, nullptr) << "the test's boss template has no controller";
    // The fixture puts the spawn point at z = 20, and the rig has to stand at the same depth.
    EXPECT_NEAR(loader.bossCam->transform().position().z, 20, 1e-4f);

    RunSeconds(0.5f + 1.0f);  // the slow-motion starts 0.5 s into the rig's clip; half of its 2 s
    EXPECT_LT(GlobalScale(), 0.5f);
    EXPECT_GT(GlobalScale(), 0.15f);

    // The skip takes effect inside Fire, before another frame: Global is back at full speed, both
    // input actions are cleared and the rig is switched off.
    Global::anyKeyAction.Fire();
    EXPECT_FLOAT_EQ(GlobalScale(), 1);
    EXPECT_TRUE(Global::anyKeyAction.IsNone());
    EXPECT_TRUE(Global::onBackAction.IsNone());
    EXPECT_FALSE(loader.bossCam->activeSelf());
    Global::anyKeyAction.Fire();  // a second key finds nothing to skip
    RunSeconds(5);
    // The exact list also proves what did not happen: a second "StartGame" from the repeated key
    // or from the rig's own end would make it longer.
    EXPECT_EQ(calls, (Calls{"back on", "StartGame"}));
    EXPECT_FALSE(BaseLoader::instance);
}

// A controller of the test's own, for a boss model kept as a loaded template.
class ShownBoss final : public NavPointEnemyController {
public:
    [[nodiscard]] float TimeToQTE() override { return 0; }
};

TEST_F(BossLoaderTest, ABossKeptAsALoadedTemplateIsPresentedAsACopy) {
    // The builder runs when the template is loaded, giving the boss a controller that the
    // fixture's bare template lacks. The fixture's destructor clears the registration.
    engine::Resources::RegisterTemplate("ShownBoss",
                                        [](engine::GameObject& root) { root.AddComponent<ShownBoss>(); });
    BossLoader::Load(true, kBosses, 0, std::make_shared<StringData>("Kill the boss"), true);
    RunSeconds(kBossToTheMapSeconds);
    LoaderHandOver::RaiseOnEnd(engine::Resources::LoadTemplate("ShownBoss"), kBossID);
    // Read straight after RaiseOnEnd with no frame between, so the loader must make the copy and
    // note its controller within that call.
    NavPointEnemyController* shown = Current().loaderBossController.Get();
    ASSERT_NE(shown, nullptr) << "the copy of the template";
    EXPECT_TRUE(shown->isShowcase);
}

TEST_F(BossLoaderTest, TheRigsOwnEndHandsOverBeforeTheRigGoes) {
    ToThePresentation();
    // The Ref is taken while the rig exists; it turns false once the rig is destroyed, which is
    // how the end is seen below.
    engine::Ref<engine::GameObject> rig = Current().bossCam;
    // Nobody presses a key here, so the hand-over has to come from the rig. The result matches the
    // skipped run: the same two calls and Global back at 1.
    RunSeconds(4.5f);
    EXPECT_EQ(calls, (Calls{"back on", "StartGame"}));
    EXPECT_FALSE(rig);
    EXPECT_FALSE(BaseLoader::instance);
    EXPECT_FLOAT_EQ(GlobalScale(), 1);
}

TEST_F(BossLoaderTest, TheSlowMotionRunDrivesItsAnimatorWithOrWithoutAnEndScreen) {
    for (const bool withEndScreen : {false, true}) {
        SCOPED_TRACE(withEndScreen ? "with an end screen" : "without one");
        engine::GameObject& end = engine::GameObject::Create("BossAnimEnd");
        // In the first pass the object carries no BossAnimEnd, so the run must slow its own
        // animator without relying on an end screen.
        if (withEndScreen) {
            auto& screen = end.AddComponent<BossAnimEnd>();
            auto controller = std::make_shared<engine::AnimatorController>("BossAnimEnd");
            // The run's speed is read back from this parameter by name, so it has to be declared
            // as a Float before the run starts.
            controller->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
            controller->AddLayer("Base").AddState("Idle");
            auto& animator = end.AddComponent<engine::Animator>();
            animator.SetRuntimeAnimatorController(controller);
            screen.animator = animator;
        }
        engine::GameObject& boss = engine::GameObject::Create("Boss");
        auto& run = boss.AddComponent<runRawrrrSloMo>();
        run.anim = boss.AddComponent<engine::Animator>();
        // Falls from 1 to 0.1 over one second. After the 0.5 s dead time, 0.6 s of the 1 s run
        // gives 1 - 0.9 * 0.6 = 0.46, inside the bounds of 0.2 and 0.6 checked below.
        run.animCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.1f);
        run.deadTime = 0.5f;
        run.timeSlowMo = 1;
        run.start = true;
        RunSeconds(0.5f + 0.6f);
        EXPECT_LT(run.anim->speed(), 0.6f);
        EXPECT_GT(run.anim->speed(), 0.2f);
        if (withEndScreen) {
            EXPECT_FLOAT_EQ(BossAnimEnd::instance->animator->GetFloat("speed"), run.anim->speed());
        }
        // Both objects go at once, so the next pass starts without a leftover run or end screen.
        engine::DestroyImmediate(boss);
        engine::DestroyImmediate(end);
    }
}

}  // namespace
