// The Map page's background and rotator: the cross-fade that holds the UI
// counter, the drift and its limit kept for the run, the 4:3 rescale, and
// the rotator's timing.

#include "game/menus/map_bg.h"

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/core/routine_manager.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/menus/map_pagination_handler.h"
#include "game/menus/map_rotator.h"
#include "game/menus/mission_selection_controller.h"
#include "tests/menus/menu_scene_support.h"

namespace {

// The constructor only prepares the state, so each test must call Enter() or load the scene before
// it touches background(). Map numbers start at 1 while the picture and dot arrays start at 0, so
// map 1 is shown by element 0.
class MapBGTest : public menutest::MenuScene {
protected:
    MapBGTest() {
        StartedUp();
        Global::firstTime = false;
    }
    // Looked up at each call because some tests reload the scene: a MapBG reference taken before
    // the reload would still name the old scene's object.
    [[nodiscard]] MapBG& background() const { return *panels().mapBGManager; }
    [[nodiscard]] float PictureX(int index) const {
        return background().mapsSprites[static_cast<std::size_t>(index)]->transform().localPosition().x;
    }
};

TEST_F(MapBGTest, PagingToTheNextMapHoldsTheCounterUntilTheFadeEndsAndATenthMore) {
    Enter();
    MapBG& map = background();
    // Read from the clip itself, so the waits below follow the asset's length instead of a copied
    // number.
    const float fade = map.maps[1]->anim->GetClip("FadeInAlpha")->length();
    // The fade adds one count but gives back two, its own and its caller's, so the caller's count
    // must exist first: 1, then 2, then 1, then 0.
    Global::SetAnimationCounter(1);  // the map page's own paging
    RoutineManager::LaunchRoutine(map.FadeBeetweenNext(0, 1, 0));
    EXPECT_EQ(Global::animationCounter(), 2);
    // 0.05 s after the clip lies inside the tenth's hold; the 0.1 s run below ends 0.05 s beyond
    // it.
    engine.RunSeconds(fade + 0.05);
    EXPECT_EQ(Global::animationCounter(), 1) << "the clip has ended, the hold has not";
    EXPECT_TRUE(map.mapsSprites[0]->enabled());
    engine.RunSeconds(0.1);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_FALSE(map.mapsSprites[0]->enabled()) << "the old picture is put away";
    EXPECT_FLOAT_EQ(map.mapsSprites[0]->color.a, 0);
}

TEST_F(MapBGTest, TheDriftRunsOnlyOnTheMapPageAndTurnsAtItsLimit) {
    Enter();
    // Set after Enter(), which measures a limit of its own. At 0.05 the drift can reach the limit
    // within the 0.8 s run on the Map page.
    MapBG::maxPos = 0.05f;
    MapBG::maxPosSet = true;
    MissionSelectionController::selectedMap = 1;
    const float start = PictureX(0);
    engine.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(PictureX(0), start) << "not on the main page";
    Global::SetActivePage(Global::MenuPages::Map);
    engine.RunSeconds(0.3);
    EXPECT_GT(PictureX(0), start);
    engine.RunSeconds(0.5);
    // The 0.01 of slack allows for a frame's step that passes the limit before the turn.
    EXPECT_LE(PictureX(0), MapBG::maxPos + 0.01f);
    EXPECT_FALSE(background().rising) << "it turned at the limit";
    Global::SetActivePage(Global::MenuPages::Gun);
    const float left = PictureX(0);
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(PictureX(0), left) << "leaving the page stops it";
    Global::SetActivePage(Global::MenuPages::Map);
    // No frame runs after the page change, so this compares the stored drift position with the
    // place where the picture stopped.
    EXPECT_FLOAT_EQ(background().xPos, left) << "and returning resumes from where it is";
}

// The marker is drawn by the menu camera in the first frame: its parent's x is the limit.
TEST_F(MapBGTest, TheDriftLimitIsMeasuredOncePerRunAndKeptAcrossReloads) {
    // The limit is static, so a value left by an earlier test would keep Enter() from measuring
    // and make the checks below meaningless.
    ASSERT_FALSE(MapBG::maxPosSet);
    Enter();
    EXPECT_TRUE(MapBG::maxPosSet);
    EXPECT_FLOAT_EQ(MapBG::maxPos, 0.5f);
    EXPECT_FALSE(engine::FindObjectOfType<AnimMaxPosSetter>()) << "the marker switched itself off";
    engine::SceneManager::LoadScene("MenuNEW");
    engine.RunFrames(2);
    // The reload builds a new background but the statics live on: with maxPosSet true, the offered
    // 0.9 is dropped and 0.5 stays.
    background().SetMaxPos(0.9f);
    EXPECT_FLOAT_EQ(MapBG::maxPos, 0.5f) << "kept for the run";
}

TEST_F(MapBGTest, OnlyA43ScreenRescalesThePictures) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool rescaled;
    };
    // The quarter of the width is compared with the third of the height in whole numbers: 751 / 3
    // gives 250 and matches 1000 / 4, while 754 / 3 gives 251 and does not.
    const Case cases[] = {{"1024 x 768", 1024, 768, true},
                          {"1920 x 1080", 1920, 1080, false},
                          {"2048 x 1536", 2048, 1536, true},
                          {"1000 x 751: 250 vs 250", 1000, 751, true},
                          {"1000 x 754: 250 vs 251", 1000, 754, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The resolution must be set before the load, so that the newly built background starts
        // with it.
        engine::Screen::SetResolution(c.width, c.height);
        engine::SceneManager::LoadScene("MenuNEW");
        engine.RunFrames(2);
        EXPECT_EQ(background().screenHeightSet, c.rescaled);
        EXPECT_FLOAT_EQ(background().mapsSprites[0]->transform().localScale().y, c.rescaled ? 1.674f : 1.0f);
    }
}

TEST_F(MapBGTest, TheRotatorOpensAfterATenthOverASecondAndClosesOverSixTenths) {
    Enter();
    engine::GameObject& object = engine::GameObject::Create("Rotator");
    auto& rotator = object.AddComponent<MapRotator>();
    rotator.left = engine::Ref<engine::GameObject>(engine::GameObject::Create("Left"));
    rotator.right = engine::Ref<engine::GameObject>(engine::GameObject::Create("Right"));
    // The angle reads from 0 up to 360, so a turn to -100 comes back as 260.
    const auto yaw = [](const engine::Ref<engine::GameObject>& half) {
        return half->transform().localEulerAngles().y;
    };
    rotator.Open();
    engine.RunSeconds(0.05);
    EXPECT_NEAR(yaw(rotator.left), 0, 0.01f) << "still in its delay";
    // 1.15 s in all, just past the 0.1 s delay and the 1 s turn.
    engine.RunSeconds(1.1);
    EXPECT_NEAR(yaw(rotator.left), 260, 0.01f) << "-100 degrees";
    EXPECT_NEAR(yaw(rotator.right), 100, 0.01f);
    rotator.Close();
    // Closing has the tenth's delay too: it ends at 0.7 s, between the checks at 0.65 s and 0.75
    // s.
    engine.RunSeconds(0.65);
    EXPECT_GT(std::abs(yaw(rotator.right)), 1) << "still turning at 0.65 s";
    engine.RunSeconds(0.1);
    // The left half comes back through angles just under 360, so it has to arrive at zero: 359.9
    // would fail although it is only a tenth of a degree off.
    EXPECT_NEAR(yaw(rotator.left), 0, 0.5f);
    EXPECT_NEAR(yaw(rotator.right), 0, 0.5f);
}

}  // namespace

namespace {

// A map change: the lit dot fades out over 0.3 s, then the next one fades in
// over 0.3 s; the name fades out and back in with the new text.
TEST_F(MapBGTest, AMapChangeFadesTheOldDotOutThenTheNewOneInAndSwapsTheName) {
    Enter();
    MapPaginationHandler& dots = *panels().mapPaginator->GetComponent<MapPaginationHandler>();
    dots.Init(1);
    dots.ShowMapNameAndPagination(*StringManager::GetData("mapName_0"), 1);
    EXPECT_TRUE(dots.paginationBlocks[0]->activeSelf());
    EXPECT_FALSE(dots.paginationBlocks[1]->activeSelf());
    dots.MapChangeAnimation(*StringManager::GetData("mapName_1"), "", 2, "ChangePagination");
    engine.RunSeconds(0.2);
    EXPECT_EQ(dots.activeBlockNo, 0) << "the old dot still fading out";
    // 0.35 s in all: the old dot ended at 0.3 s, and the new one is already active while it fades
    // in.
    engine.RunSeconds(0.15);
    EXPECT_EQ(dots.activeBlockNo, 1);
    EXPECT_FALSE(dots.paginationBlocks[0]->activeSelf());
    EXPECT_TRUE(dots.paginationBlocks[1]->activeSelf());
    engine.RunSeconds(1);
    EXPECT_EQ(dots.mapNameLabel->GetComponent<engine::TextMesh>()->text, "City")
        << "the new name once faded out";
}

}  // namespace
