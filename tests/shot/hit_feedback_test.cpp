// The shipped hit feedback: the holder's pools, the hit clouds' texts, rise,
// lifetime and recall at the post-game page, the holder of an old scene, and
// what the hit zones read from the pack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/data/modificators_manager.h"
#include "game/mission/game_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/shot/resolver/game_template_holder.h"
#include "game/shot/resolver/hit_info_cloud.h"
#include "tests/shot/meshcast_test_support.h"

namespace shottest {
namespace {

// Fixture with a live holder in the scene. The order in SetUp matters: the base class sets the
// content root, RegisterContent has to come before the template can be loaded by name, and one
// frame must pass before the tests ask the holder for pooled objects. TearDown drops the
// registrations before the base class resets the game statics.
class HitFeedbackTest : public MeshCastScene {
protected:
    void SetUp() override {
        MeshCastScene::SetUp();
        content::RegisterContent();
        const engine::Template* made = engine::Resources::LoadTemplate("GameTemplateHolder");
        ASSERT_NE(made, nullptr);
        holderObject = &engine::Instantiate(*made);
        engine.RunFrame();  // the pools fill
        ASSERT_NE(GameTemplateHolder::instance.Get(), nullptr);
    }
    void TearDown() override {
        engine::Resources::ClearRegistrations();
        MeshCastScene::TearDown();
    }

    // The clouds shown now.
    [[nodiscard]] std::vector<HitInfoCloud*> Visible() const {
        // Walks the holder's whole subtree and keeps only clouds that are active together with all
        // their parents, so idle clouds waiting in the pool are not counted.
        std::vector<HitInfoCloud*> shown;
        for (HitInfoCloud* cloud : holderObject->GetComponentsInChildren<HitInfoCloud>(true)) {
            if (cloud->gameObject().activeInHierarchy()) shown.push_back(cloud);
        }
        return shown;
    }

    // Set by SetUp and valid only while the object lives. The old-scene test destroys it and must
    // not call Visible afterwards.
    engine::GameObject* holderObject = nullptr;
};

// Any and BodyShot share one text, so a hit without a particular zone reads as a body shot; the
// other zones each have their own.
TEST(HitCloudText, EachZoneHasItsText) {
    const std::vector<std::pair<HitBoxType, std::string>> cases{
        {HitBoxType::Any, "hit_cloud_bodyshot"},        {HitBoxType::BodyShot, "hit_cloud_bodyshot"},
        {HitBoxType::HeadShot, "hit_cloud_headshot"},   {HitBoxType::BrainShot, "hit_cloud_brainshot"},
        {HitBoxType::HeartShot, "hit_cloud_heartshot"}, {HitBoxType::LungShot, "hit_cloud_lungshot"},
    };
    for (const auto& [zone, id] : cases) EXPECT_EQ(HitInfoCloud::TextIdOf(zone), id);
}

TEST_F(HitFeedbackTest, ACloudRisesFromTwoAboveTheHitAndGoesBackAfterThreeSeconds) {
    GameGUI::CreateHitCloud({1, 4, 20}, HitBoxType::HeartShot, 25);
    ASSERT_EQ(Visible().size(), 1u);
    HitInfoCloud& cloud = *Visible().front();
    // The hit is at y 4 and the cloud starts 2 above it, at 6.
    EXPECT_FLOAT_EQ(cloud.hitPos.y, 6);
    float lastY = 0;
    int frames = 0;
    // The frame limit ends the loop if the cloud never goes back, so a failure shows up in the
    // frame count instead of as a hang.
    while (cloud.gameObject().activeInHierarchy() && frames < 400) {
        // Read before the frame runs, so it keeps the last height at which the cloud was still
        // shown, whatever happens to its position on the return to the pool.
        lastY = cloud.transform().position().y;
        engine.RunFrame(1.0f / 60);
        ++frames;
    }
    // 3 s at 60 frames a second is 180 frames, and one more notices that the time is up. The
    // tolerance of 2 allows 179 to 183.
    EXPECT_NEAR(frames, 181, 2);
    EXPECT_NEAR(lastY, 12, 0.1f) << "6 units of rise in 3 s";
}

TEST_F(HitFeedbackTest, TwoHitsTakeTwoCloudsAndAnEmptyPoolMakesMore) {
    // No frame runs between the six calls, so no cloud can time out and be used again; all six
    // have to be shown at once.
    for (int i = 0; i < 6; ++i) GameGUI::CreateHitCloud({0, 0, 10}, HitBoxType::BodyShot, 0);
    EXPECT_EQ(Visible().size(), 6u) << "more clouds than the pool held";
}

TEST_F(HitFeedbackTest, ThePostGamePageRecallsEveryVisibleCloud) {
    GameGUI::CreateHitCloud({0, 0, 10}, HitBoxType::HeadShot, 25);
    GameGUI::CreateHitCloud({0, 0, 12}, HitBoxType::BodyShot, 0);
    engine.RunFrame();
    ASSERT_EQ(Visible().size(), 2u);
    // No frame runs between the event and the check, so the recall has to happen inside Fire
    // itself.
    GameController::PostGame.Fire();
    EXPECT_TRUE(Visible().empty());
}

TEST_F(HitFeedbackTest, BloodComesFromThePoolAndGoesBackAfterItsDuration) {
    engine::ParticleSystem* blood = GameTemplateHolder::instance->GetBloodParticles();
    ASSERT_NE(blood, nullptr);
    // The test switches the particles on itself, so finding them inactive at the end can only come
    // from the return.
    blood->gameObject().SetActive(true);
    GameTemplateHolder::instance->ReturnBloodParticles(*blood);
    // 60 frames of 1/60 s give the delayed return one second to finish.
    engine.RunFrames(60, 1.0f / 60);
    EXPECT_FALSE(blood->gameObject().activeSelf());
}

TEST_F(HitFeedbackTest, TheHolderOfAnOldSceneTestsAsNone) {
    engine::CurrentWorld().DestroyImmediate(*holderObject);
    EXPECT_EQ(GameTemplateHolder::instance.Get(), nullptr);
    GameGUI::CreateHitCloud({0, 0, 10}, HitBoxType::BodyShot,
                            0);  // no holder: nothing shown, nothing reached
}

TEST(ShotPack, HoldsTheZoneTuningAndTheZoneTexts) {
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    // Forces the tuning to be read again under the content root set above, not kept from an
    // earlier test. The reset at the end does the same for later tests.
    Vexmo::ProjectModificators::ModificatorsManager::ResetForTesting();
    const auto& tuning = Vexmo::ProjectModificators::ModificatorsManager::Instance();
    for (const char* zone : {"Body", "Head", "Brain", "Heart", "Lung"}) {
        for (const char* column : {"All", "Zombie"}) {
            // Builds names such as SM_AllBodyShotDmgChange: five zones, two columns and two
            // endings give 20 keys.
            const std::string key = std::string("SM_") + column + zone + "Shot";
            EXPECT_NE(tuning.Find(key + "DmgChange"), nullptr) << key;
            EXPECT_NE(tuning.Find(key + "BonusGold"), nullptr) << key;
        }
    }
    for (const char* key : {"CrystalBulletModDmg", "SM_BossDesiredShotDmgChange", "SM_BossOtherShotDmgChange",
                            "SM_BossOtherShotBonusGold"}) {
        EXPECT_NE(tuning.Find(key), nullptr) << key;
    }
    const auto texts = engine::Resources::LoadText("Raw/Translations - en");
    ASSERT_TRUE(texts.has_value());
    for (HitBoxType zone : {HitBoxType::BodyShot, HitBoxType::HeadShot, HitBoxType::BrainShot,
                            HitBoxType::HeartShot, HitBoxType::LungShot}) {
        // The newline before and the tab after pin the id to a whole first column, so a longer id
        // that merely contains it does not count.
        EXPECT_NE(texts->text.find("\n" + std::string(HitInfoCloud::TextIdOf(zone)) + "\t"),
                  std::string::npos);
    }
    Vexmo::ProjectModificators::ModificatorsManager::ResetForTesting();
}

}  // namespace
}  // namespace shottest
