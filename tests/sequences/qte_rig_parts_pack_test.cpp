// The shipped QTE rig's colour grading and tap bar, in a map scene: the main
// camera grades with the scene's normal look once the rig comes on, and the
// bar, hidden and idle until started, runs its two challenges.

#include <gtest/gtest.h>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/color_grading_effect.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/game_data_holder.h"
#include "game/fx/color_grading_manager.h"
#include "game/fx/scene_lut.h"
#include "game/mission/mission_initializer.h"
#include "game/sequences/qte_bar.h"
#include "game/sequences/qte_camera.h"
#include "game/sequences/qte_manager.h"
#include "tests/core/core_test_support.h"

// A named namespace: the folder's tests are compiled together.
namespace qte_rig_parts {

// A fixed step lets the tests count time in frames: 60 frames are one second.
constexpr float kFrame = 1.0f / 60;

class QTERigPartsPackTest : public ::testing::Test {
protected:
    // The order matters: statics left by other tests are cleared first, the content is registered
    // before the data and the scene that come from it are loaded, and one frame runs before the
    // map's objects are used.
    QTERigPartsPackTest() {
        coretest::ResetCoreStatics();
        content::RegisterContent();
        GameDataHolder::LoadEnemies();
        GameDataHolder::LoadNormalMissions();
        GameDataHolder::LoadTutorialMissions();
        engine::SceneManager::LoadScene(content::MapSceneName(1));
        engine.RunFrame(kFrame);
        // No mission is selected: the set-up would leave the map, so it is held.
        MissionInitializer::instance->gameObject().SetActive(false);
    }
    // The registrations and statics are shared by the whole process, so they are cleared again for
    // the tests that follow in the same program.
    ~QTERigPartsPackTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        engine::Resources::ClearRegistrations();
        coretest::ResetCoreStatics();
    }

    // Goes through the mission initializer, which is still reachable although the constructor has
    // switched its object off.
    static engine::GameObject& Rig() { return MissionInitializer::instance->qteManager->gameObject(); }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) engine.RunFrame(kFrame);
    }

    engine::Engine engine;
};

TEST_F(QTERigPartsPackTest, TheMainCameraGradesWithTheScenesNormalLookOnceTheRigComesOn) {
    // The true argument includes inactive objects, which is needed because the rig stays off until
    // a QTE begins.
    QTECamera* cameras = Rig().GetComponentInChildren<QTECamera>(true);
    ASSERT_TRUE(cameras && cameras->qteMainCam);
    const LUTSystem::ColorGradingManager* grading = cameras->qteCameraGrading.Get();
    ASSERT_TRUE(grading) << "the rig holds its grading";
    ASSERT_TRUE(grading->gradingEffect);
    EXPECT_EQ(&grading->gradingEffect->gameObject(), &cameras->qteMainCam->gameObject());
    // Without this check before Enable, a texture that had been there from the start would pass
    // the comparison at the end.
    EXPECT_FALSE(grading->gradingEffect->lutTexture) << "nothing graded before the first QTE";

    cameras->Enable();
    Frames(1);
    const LUTSystem::SceneLUT* scene = MissionInitializer::instance->sceneLUT.Get();
    ASSERT_TRUE(scene && scene->baseLUT());
    EXPECT_EQ(grading->gradingEffect->lutTexture, scene->baseLUT());
}

class QTETapBarPackTest : public QTERigPartsPackTest {
protected:
    // The base constructor has loaded the map by the time this runs, so the rig can be searched.
    // The bar may still be null, which is why each test asserts it before use.
    QTETapBarPackTest() : bar(Rig().GetComponentInChildren<QTEBar>(true)) {}

    // Compares exactly, without a tolerance, so a colour that is merely close or still blending
    // does not count as shown.
    [[nodiscard]] bool BarShows(engine::Color expected) const {
        const engine::Color shown = bar->barRenderer->material()->color();
        return shown.r == expected.r && shown.g == expected.g && shown.b == expected.b &&
               shown.a == expected.a;
    }

    QTEBar* bar;
};

TEST_F(QTETapBarPackTest, AMultiTapChallengePassesWhileTheTapsOutrunTheDrain) {
    ASSERT_TRUE(bar) << "the interface holds the bar";
    ASSERT_TRUE(bar->barRenderer && bar->passSectionStart && bar->passSectionEnd && bar->timerBar);
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "hidden until a challenge";

    bar->StartMultiTap(0.5f);
    EXPECT_TRUE(bar->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(bar->passSectionStart->localPosition().x, 0.25f);
    // A tap every 10 frames makes 18 taps in 180 frames. The result is read 10 frames after the
    // last tap, so the fill has to hold inside the section against the drain and not just touch
    // it.
    for (int tap = 0; tap < 18; ++tap) {  // six taps a second for three seconds
        bar->MoveTowards();
        Frames(10);
    }
    EXPECT_TRUE(bar->GetResultMulti()) << "fill " << bar->smoothValue;
    EXPECT_TRUE(BarShows({1, 1, 1, 1})) << "white inside the section";

    Frames(240);  // no taps: the bar drains
    EXPECT_FALSE(bar->GetResultMulti()) << "fill " << bar->smoothValue;
    EXPECT_TRUE(BarShows(bar->normalColor)) << "its colour below the section";
    bar->Hide();
    EXPECT_FALSE(bar->gameObject().activeSelf());
    // Hiding also empties the bar, so the next challenge does not begin with the old fill.
    EXPECT_EQ(bar->smoothValue, 0);
}

TEST_F(QTETapBarPackTest, ASingleTapChallengeFillsByItselfIntoItsSection) {
    ASSERT_TRUE(bar);
    // No tap is sent: the fill rises with time alone. After 60 frames it is still short of 0.7,
    // and after 120 it lies in the section from 0.7 to 0.9, so the player's task is to stop it at
    // the right moment.
    bar->StartSingleTap(0.7f, 0.9f);
    EXPECT_EQ(bar->timerBar->localScale().x, 0) << "the time-left bar starts empty";
    Frames(60);
    EXPECT_FALSE(bar->GetResultSingle()) << "short of the section after a second: " << bar->smoothValue;
    Frames(60);
    EXPECT_TRUE(bar->GetResultSingle()) << "in it after two: " << bar->smoothValue;
    // Ending the part both stops the filling and hides the bar.
    bar->EndPart1();
    EXPECT_FALSE(bar->singleTapActive);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

}  // namespace qte_rig_parts
