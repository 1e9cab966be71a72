// The menus' progress bar: what a fraction shows, how long an animation
// lasts and where it starts, skipping and ending, completions that start the
// next animation, and the experience bar carried across rank-ups with the
// level-up hand-over, also at the end of the rank table.

#include "game/ui/widgets/bar_mask_new.h"

#include <gtest/gtest.h>

#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/menus/level_up_popup_controller.h"
#include "game/menus/post_game_controller.h"
#include "game/ui/widgets/bar_mask.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

constexpr float kBarMaskNewFrame = 0.05f;

class BarMaskNewTest : public WidgetTest {
protected:
    BarMaskNewTest() {
        PlayerPrefsController::prefsContainer.emplace();
        GameDataHolder::playerRanks.Clear();
        // Ranks 0..4, each 100 experience after the one before.
        for (int id = 0; id < 5; ++id) GameDataHolder::playerRanks.Add(id, PlayerRank{id, 100, 100 * id});
        engine::GameObject& marker = engine::GameObject::Create("EndPos");
        marker.transform().SetLocalPosition({4, 0, 0});
        bar.endPos = &marker.transform();
        bar.barEnd = &engine::GameObject::Create("BarEnd");
        PostGameController::instance =
            &engine::GameObject::Create("PostGame").AddComponent<PostGameController>();
    }
    ~BarMaskNewTest() override {
        PlayerPrefsController::prefsContainer.reset();
        GameDataHolder::playerRanks.Clear();
        LevelUpPopupController::onClaim = nullptr;
        PostGameController::instance.Reset();
    }
    [[nodiscard]] float Shown() const { return bar.transform().localScale().x; }
    [[nodiscard]] bool CapShown() const { return bar.barEnd.Get()->activeSelf(); }
    // Seconds until the running animation has shown its target.
    float RunUntilDone() {
        float seconds = 0;
        for (const float target = bar.desiredValue; Shown() != target && seconds < 10;
             seconds += kBarMaskNewFrame) {
            engine.RunFrame(kBarMaskNewFrame);
        }
        return seconds;
    }

    BarMaskNew& bar = engine::GameObject::Create("Bar").AddComponent<BarMaskNew>();
    int ended = 0;
};

TEST_F(BarMaskNewTest, ShowsClampedFractionsWithTheEndCapOnlyInside) {
    struct Case {
        float value;
        float shown;
        float capX;
        bool capShown;
    };
    for (const Case& c : {Case{0, 0, 0, false}, Case{0.5f, 0.5f, 2, true}, Case{1, 1, 4, false},
                          Case{1.7f, 1, 4, false}, Case{-0.2f, 0, 0, false}}) {
        bar.QuickScale(c.value, "QuickUpdateTopBar");
        EXPECT_FLOAT_EQ(Shown(), c.shown) << c.value;
        EXPECT_FLOAT_EQ(bar.barEnd.Get()->transform().localPosition().x, c.capX) << c.value;
        EXPECT_EQ(CapShown(), c.capShown) << c.value;
    }
}

TEST_F(BarMaskNewTest, AWorkingBarNeedsNoEndCap) {
    bar.barEnd = nullptr;
    bar.QuickScale(0.4f);
    bar.ScaleBar(0.9f, -1);
    RunUntilDone();
    EXPECT_FLOAT_EQ(Shown(), 0.9f);
}

// Each step moves by one frame's share of the duration; the first runs inside
// the call with the frame time of the frame before.
TEST_F(BarMaskNewTest, AnimationsLastAsLongAsTheirDistanceAsksAndStartFromTheLastTarget) {
    struct Case {
        const char* name;
        float from;
        float to;
        float customTime;
        float seconds;
    };
    for (const Case& c : {Case{"automatic, 0.3 + 0.3 s", 0.2f, 0.5f, -1, 0.6f},
                          Case{"slower bar, 0.6 / 2 + 0.3 s", 0.2f, 0.8f, -2, 0.6f},
                          Case{"custom 0.4 s", 0.5f, 0.9f, 0.4f, 0.4f}}) {
        bar.timeModifier = c.customTime == -2 ? 2.0f : 1.0f;
        bar.QuickScale(c.from);
        bar.desiredValue = c.from;
        engine.RunFrame(kBarMaskNewFrame);
        bar.ScaleBar(c.to, c.customTime);
        engine.RunFrames(3, kBarMaskNewFrame);
        EXPECT_NEAR(Shown(), c.from + 4 * kBarMaskNewFrame / c.seconds * (c.to - c.from), 1e-4f) << c.name;
        RunUntilDone();
    }
    bar.timeModifier = 1;
    bar.ScaleBar(0.8f, -1);
    RunUntilDone();
    bar.QuickScale(0.3f);
    bar.ScaleBar(0.5f, -1);  // timed from 0.3 (0.5 s), started from the last target 0.8
    EXPECT_NEAR(Shown(), 0.8f - 0.3f * kBarMaskNewFrame / 0.5f, 1e-4f);
}

TEST_F(BarMaskNewTest, ATargetAlreadyShownSnapsAndReportsAtOnce) {
    bar.QuickScale(0.4f);
    bar.onAnimEnded = [this] { ++ended; };
    bar.ScaleBar(0.4f, -1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(bar.onAnimEnded);
}

TEST_F(BarMaskNewTest, SkipRunsTheCompletionAndEndRunsNothing) {
    bar.onAnimEnded = [this] { ++ended; };
    bar.ScaleBar(0.6f, 1);
    bar.EndScale();
    EXPECT_FLOAT_EQ(Shown(), 0.6f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(bar.onScaleEnded);  // kept
    bar.ScaleBar(0.2f, 1);
    bar.SkipScale();
    EXPECT_FLOAT_EQ(Shown(), 0.2f);
    EXPECT_EQ(ended, 1);
}

TEST_F(BarMaskNewTest, ACompletionThatStartsTheNextAnimationKeepsThatAnimationsCompletion) {
    bar.RunScale(0.5f, 0.2f, [this] { bar.RunScale(1.0f, 0.2f, [this] { ++ended; }); });
    engine.RunSeconds(1, kBarMaskNewFrame);
    EXPECT_FLOAT_EQ(Shown(), 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(BarMaskNewTest, TheExperienceBarCarriesAcrossRankUpsThroughTheLevelUpHandOver) {
    PlayerData::prefs().xp = 350;  // rank 1 (from 100): passes ranks 2 and 3, ends half into rank 4
    PlayerData::prefs().rank = 1;
    int recursionEnded = 0;
    bar.onRecursionEnded = [&] { ++recursionEnded; };
    bar.ScaleBarRecursion(0, 100, 100, 1);
    engine.RunSeconds(2, kBarMaskNewFrame);
    EXPECT_FLOAT_EQ(Shown(), 1);
    EXPECT_EQ(PlayerData::prefs().rank, 2);  // handed over to the level-up flow
    EXPECT_EQ(PostGameController::instance->levelTotalXP, 200);
    EXPECT_EQ(PostGameController::instance->xpToGain, 100);
    ASSERT_TRUE(LevelUpPopupController::onClaim);
    EXPECT_EQ(recursionEnded, 0);

    LevelUpPopupController::onClaim();  // the player claims: on from an empty bar
    engine.RunSeconds(2, kBarMaskNewFrame);
    EXPECT_EQ(PlayerData::prefs().rank, 3);
    ASSERT_TRUE(LevelUpPopupController::onClaim);
    LevelUpPopupController::onClaim();
    EXPECT_EQ(recursionEnded, 1);  // reported as the last segment starts
    engine.RunSeconds(2, kBarMaskNewFrame);
    EXPECT_FLOAT_EQ(Shown(), 0.5f);
    EXPECT_EQ(PlayerData::prefs().rank, 3);
}

TEST_F(BarMaskNewTest, ARankUpAtTheEndOfTheTableReadsNothingPastIt) {
    PlayerData::prefs().xp = 480;
    PlayerData::prefs().rank = 3;  // the next rank, 4, is the last in the table
    bar.xpToGain = 7;
    bar.ScaleBarRecursion(0, 300, 100, 1);
    engine.RunSeconds(2, kBarMaskNewFrame);
    EXPECT_EQ(bar.xpToGain, 7);  // nothing loaded
    EXPECT_FALSE(LevelUpPopupController::onClaim);
    EXPECT_FALSE(CapShown());
    EXPECT_EQ(PlayerData::prefs().rank, 4);
    bar.ScaleBarRecursionQuick(400, 100);  // the quick form too
    EXPECT_FALSE(LevelUpPopupController::onClaim);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The older bar moves itself and its mask without clamping.
TEST_F(BarMaskNewTest, TheOlderBarMovesAndMasksWithoutClamping) {
    engine::GameObject& object = engine::GameObject::Create("OldBar");
    object.transform().SetLocalPosition({3, 0, 0});
    engine::GameObject& left = engine::GameObject::Create("Left");
    left.transform().SetLocalPosition({1, 0, 0});
    engine::GameObject& cover = engine::GameObject::Create("Mask");
    auto& old = object.AddComponent<BarMask>();
    old.leftPos = &left.transform();
    old.mask = &cover.transform();
    old.maxValue = 2;
    struct Case {
        float value;
        float x;
        float maskScale;
    };
    for (const Case& c : {Case{0.5f, 1, 1}, Case{1.5f, 3, -1}, Case{-0.5f, -1, 3}}) {
        old.QuickScale(c.value);
        EXPECT_FLOAT_EQ(object.transform().localPosition().x, c.x) << c.value;
        EXPECT_FLOAT_EQ(cover.transform().localScale().x, c.maskScale) << c.value;
    }
}

}  // namespace
}  // namespace uitest
