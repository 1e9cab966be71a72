// The gun model's own scope: which record it shows, where the scope goes,
// and what a missing scope model does.

#include "game/menus/gun_preview.h"

#include <gtest/gtest.h>

#include "content/code/content_registration.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"
#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/enemy/enemy.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/gun.h"
#include "game/player/weapon/scope.h"
#include "tests/data/prefs_test_support.h"

namespace {

constexpr int kScopeLevels = Constants::gunUpgradeCount;

// Group 2's level L record carries scope L (levels 1 to 15); scope 13 has no model.
class GunPreviewTest : public prefs_testing::SavedStateTest {
protected:
    // Sets up the records, then the scope templates, then the preview that looks both up. The
    // preview stays inactive with its slots filled, so nothing is mounted until a test asks for
    // it.
    GunPreviewTest() {
        PlayerInMenu();
        LoadFresh();
        for (int level = 1; level <= kScopeLevels; ++level) {
            Gun gun;
            // The ids run from 31 to 45. The group counts from 0 here, gunID from 1 and
            // upgradeLevel from 0: level 5 is id 35 with gunID 3 and upgradeLevel 4.
            gun.id = 2 * kScopeLevels + level;
            gun.gunID = 3;
            gun.upgradeLevel = level - 1;
            // The scope id equals the level, so the mounted scope tells directly which record was
            // shown.
            gun.scopeID = level;
            GameDataHolder::guns.Add(gun.id, gun);
        }
        for (int id = 1; id <= kScopeLevels; ++id) {
            if (id == 13) continue;
            engine::Resources::RegisterTemplate(
                "Scope" + std::to_string(id) + "/Scope", [](engine::GameObject& root) {
                    auto& scope = root.AddComponent<Scope>();
                    engine::GameObject& glass = engine::GameObject::Create("FakeGlass");
                    glass.transform().SetParent(&root.transform(), false);
                    scope.fakeGlass = glass;
                    // The effects holder is the scope's own root, so the template needs no further
                    // child for it.
                    scope.effectsHolder = root.transform();
                });
        }
        engine::GameObject& root = engine::GameObject::Create("PostGameWeapon3");
        root.SetActive(false);
        preview = &root.AddComponent<GunPreview>();
        preview->gunID = 3;
        for (std::size_t slot = 0; slot < preview->scopeSlots.size(); ++slot) {
            engine::GameObject& pivot = engine::GameObject::Create("Slot" + std::to_string(slot));
            pivot.transform().SetParent(&root.transform(), false);
            preview->scopeSlots[slot] = pivot.transform();
        }
        engine::GameObject& holder = engine::GameObject::Create("ScopeInHolder");
        // Mirrored on purpose, so that the mounting test can see the sign of x put right.
        holder.transform().SetLocalScale({-1, 1, 1});
        preview->scopeInHolder = holder.transform();
    }
    // Index 2 is the gun with gunID 3. Level 0 means not owned.
    static void Own(int level) { PlayerData::prefs().ownedGuns.at(2) = level; }

    GunPreview* preview = nullptr;
};

// The scope hangs on the holder and the holder moves from slot to slot, so the two parents are
// checked separately. Level 10 with a listed import shows the record of level 9, which still
// belongs to the second slot. An unowned gun has no level of its own and shows that of level 1.
TEST_F(GunPreviewTest, TheShownRecordsScopeIsMountedOnTheSlotOfItsLevel) {
    struct Case {
        const char* name;
        int ownedLevel;
        bool importListed;
        int scopeID;
        int slot;
    };
    const Case cases[] = {
        {"not owned shows level 1", 0, false, 1, 0},
        {"level 5 brings the second slot", 5, false, 5, 1},
        {"a listed import shows the level before it", 10, true, 9, 1},
        {"the top level has the last slot", 15, false, 15, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(c.ownedLevel);
        // The list lasts across the cases. Without clearing it the import of the third case would
        // also lower the last one, from scope 15 to 14.
        PlayerData::ClearGunImportList();
        if (c.importListed) PlayerData::SetGunImportComplete(2);
        preview->AddScope();
        ASSERT_TRUE(preview->currentScope);
        EXPECT_EQ(preview->currentScopeID, c.scopeID);
        EXPECT_EQ(preview->scopeInHolder->parent(), preview->scopeSlots.at(c.slot).Get());
        EXPECT_EQ(preview->currentScope->transform().parent(), preview->scopeInHolder.Get());
        EXPECT_EQ(preview->currentScope->layer(), GunPreview::playerLayer);
        EXPECT_EQ(preview->currentScope->name(), "Scope");
        // The template leaves the fake glass active, so it is the mounting that turns it off.
        EXPECT_FALSE(preview->scope->fakeGlass->activeSelf());
        EXPECT_GT(preview->scopeInHolder->localScale().x, 0);  // a mirrored holder is straightened
    }
}

TEST_F(GunPreviewTest, TheSameScopeIsKeptAndAMissingModelMountsNothing) {
    // Level 3 gives scope 3 on the first slot, the state that the calls below must leave alone.
    Own(3);
    preview->gameObject().SetActive(true);  // Setup on activation outside a mission
    ASSERT_TRUE(preview->currentScope);
    engine::GameObject* first = preview->currentScope.Get();
    preview->SetScope(3, 2);  // the mounted id: not even the slot changes
    EXPECT_EQ(preview->currentScope.Get(), first);
    EXPECT_EQ(preview->scopeInHolder->parent(), preview->scopeSlots[0].Get());

    // The template is looked up before the old scope is given up. The id stays at 3 along with it,
    // so the id and the mounted model never disagree.
    preview->SetScope(13, 2);
    EXPECT_EQ(preview->currentScope.Get(), first);  // the old scope stays, nothing crashes
    EXPECT_EQ(preview->currentScopeID, 3);

    GameStatusHolder::gameStatus = GameStatus::Ingame;
    // The mounted id again, but the rule for an unchanged scope does not keep it visible in a
    // mission: the object is hidden and not destroyed, as the check through its pointer shows.
    preview->SetScope(3, 0);  // in a mission the hero shows the scope itself
    EXPECT_FALSE(first->activeSelf());
}

// The effects at the barrel end, from the shipped effect models.
class GunPreviewMuzzleTest : public GunPreviewTest {
protected:
    // The two ids only have to differ; what matters is the enemy type that each record carries.
    static constexpr int kHunterID = 41;
    static constexpr int kPreyID = 42;

    // Runs after the base constructor, so the preview already exists and is still inactive when
    // the barrel end is hung on it.
    GunPreviewMuzzleTest() {
        // Registers the effect models that the preview loads by name. The base fixture registers
        // only scopes.
        content::RegisterContent();
        engine::GameObject& barrel = engine::GameObject::Create("BarrelEnd");
        barrel.transform().SetParent(&preview->transform(), false);
        barrel.transform().SetLocalPosition({0, 0.05f, 0.9f});
        preview->barrelEnd = barrel.transform();
        for (auto [id, type] :
             {std::pair{kHunterID, TypesOfEnemies::Hunter}, {kPreyID, TypesOfEnemies::Prey}}) {
            Enemy enemy;
            enemy.id = id;
            enemy.type = type;
            GameDataHolder::enemies.Add(id, enemy);
        }
        engine::GameObject& mission = engine::GameObject::Create("Mission");
        // Kept inactive because the mission is never meant to start; the component only holds the
        // target enemy that the preview asks for.
        mission.SetActive(false);
        initializer = &mission.AddComponent<MissionInitializer>();
        MissionInitializer::instance = engine::Ref<MissionInitializer>(*initializer);
        // Prey by default, so a test gets no QTE particles unless it names the hunter as its
        // target.
        initializer->thisMission.targetEnemy.enemyID = kPreyID;
        GameStatusHolder::gameStatus = GameStatus::Ingame;
    }
    // The instance is static and would outlast this fixture, so it is reset here before another
    // test runs.
    ~GunPreviewMuzzleTest() override { MissionInitializer::ResetForTesting(); }

    // Looks at the direct children and their own active flag only. A part therefore counts as
    // shown even under an inactive parent, and an effect without children counts as not shown.
    static bool AnyPartShown(const engine::Transform& effect) {
        for (const engine::Transform* part : effect.Children())
            if (part->gameObject().activeSelf()) return true;
        return false;
    }

    MissionInitializer* initializer = nullptr;
};

// Goes through stop, play, stop and play again on one preview. Preparing can be reached from
// playing, from activation and directly, and all three must end with the same single flash under
// the barrel end.
TEST_F(GunPreviewMuzzleTest, TheKillCamFlashIsMadeOnceAtTheBarrelAndShowsOnlyWhilePlayed) {
    preview->StopKillCamParticles();  // never prepared: nothing to stop, nothing made
    EXPECT_FALSE(preview->killCamMuzzle);

    preview->PlayKillCamMuzzle();           // prepares on demand
    preview->gameObject().SetActive(true);  // the hero shown: prepared already, nothing new
    ASSERT_TRUE(preview->killCamMuzzle);
    engine::Animation& flash = *preview->killCamMuzzle;
    EXPECT_EQ(flash.transform().parent(), preview->barrelEnd.Get());
    // The flash sits exactly on the barrel end: the 0.9 forward is the barrel's own offset and
    // must not be added a second time.
    EXPECT_EQ(flash.transform().localPosition().z, 0);
    EXPECT_TRUE(flash.IsPlaying("MuzzleFlashKillCam"));
    EXPECT_FALSE(AnyPartShown(flash.transform())) << "the parts wait for the clip's shot";
    // The clip turns the parts on some way in, so frames have to pass before they can be seen.
    engine.RunFrames(10);
    EXPECT_TRUE(AnyPartShown(flash.transform()));

    preview->StopKillCamParticles();
    EXPECT_FALSE(flash.isPlaying());
    // No frame runs after the stop, so it must hide the parts itself and cannot leave that to the
    // clip.
    EXPECT_FALSE(AnyPartShown(flash.transform()));

    preview->PrepareParticles();  // the hero shown again: the same flash
    preview->PlayKillCamMuzzle();
    EXPECT_EQ(preview->killCamMuzzle.Get(), &flash);
    EXPECT_EQ(preview->barrelEnd->childCount(), 1) << "no QTE particles outside a hunter mission";
}

TEST_F(GunPreviewMuzzleTest, QTEParticlesComeOnlyWithHunterEnemiesAndFollowTheWater) {
    struct Case {
        const char* name;
        int targetEnemy;
        bool underwater;
        bool particles;
    };
    // Activated while the target is still prey, so the activation itself brings no QTE particles
    // into the first case.
    preview->gameObject().SetActive(true);
    const Case cases[] = {{"prey only", kPreyID, false, false},
                          {"a hunter above water", kHunterID, false, true},
                          {"a hunter under water", kHunterID, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Particles are made once and then reused, so without this the underwater case would get
        // back the model from above water. The object goes immediately and the reference is
        // cleared, which makes the next spawn read the mission anew.
        if (preview->qteParticles) engine::DestroyImmediate(preview->qteParticles->gameObject());
        preview->qteParticles.Reset();
        // Both values are read when the particles are spawned, so they have to be set before the
        // call.
        initializer->thisMission.targetEnemy.enemyID = c.targetEnemy;
        MissionInitializer::isUnderwater = c.underwater;
        engine::GameObject* spawned = preview->SpawnQTEParticles();
        if (!c.particles) {
            EXPECT_EQ(spawned, nullptr);
            continue;
        }
        ASSERT_NE(spawned, nullptr);
        const std::string model = c.underwater ? "MuzzleFlashQTEUnderwater" : "MuzzleFlashQTE";
        // An instance carries its template's name with "(Clone)" added, which tells which of the
        // two models was used.
        EXPECT_EQ(spawned->name(), model + "(Clone)");
        EXPECT_EQ(spawned->transform().parent(), preview->barrelEnd.Get());
        EXPECT_TRUE(preview->qteParticles->isPlaying());
        // Playing the root must reach the parts as well, so each child's own system is checked.
        for (const engine::Transform* part : spawned->transform().Children())
            EXPECT_TRUE(part->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
        EXPECT_EQ(preview->SpawnQTEParticles(), spawned) << "made once";
    }
}

}  // namespace
