// The item bar: the counts it shows, the count-up of one label with its pulse
// and slide-out, the menu's animation lock it holds and releases, and the
// facade's item additions that drive it.

#include "game/player/item_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/base/culture.h"
#include "engine/core/game_object.h"
#include "engine/math/animation_curve.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/state_listener.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::GameObject;
using engine::TextMesh;
using Page = Global::MenuPages;

// Short enough that a whole reward, from the wait through the count-up to the end of the
// slide-out, fits in about one second of simulated time.
constexpr float kClipSeconds = 0.25f;
constexpr float kItemBarFrame = 1.0f / 60.0f;

// Builds a working bar without a scene. Its root carries the animation, the helper and the bar, a
// child carries the shown part, and three grandchildren carry the counts. The base fixture
// supplies the running engine and the player data the tests write to.
class ItemBarTest : public energy_testing::EnergyTest {
protected:
    ItemBarTest() {
        // Made off and switched on once set, as a scene builds it.
        GameObject& root = GameObject::Create("ItemBar");
        root.SetActive(false);
        animation = &root.AddComponent<engine::Animation>();
        // With automatic play off, a clip runs only because the bar asked for it, which is what
        // the `IsPlaying` checks below depend on.
        animation->SetPlayAutomatically(false);
        for (const char* name : {"SlideInBarTop", "SlideOutBarTop"}) {
            auto clip = std::make_shared<engine::AnimationClip>(name, kClipSeconds);
            // The event sits on the last moment of the clip, at 0.25 s. It is the report of a
            // finished slide that the lock tests depend on; the time-out case removes the
            // animation so that it cannot come.
            clip->AddEvent(kClipSeconds, "AnimationEnded");
            animation->AddClip(clip, name);
        }
        auto& helper = root.AddComponent<AnimationHelper>();
        helper.anim = engine::Ref<engine::Animation>(*animation);
        // The shown part, off until the bar slides in.
        GameObject& shown = GameObject::Create("Bar");
        shown.transform().SetParent(&root.transform());
        shown.SetActive(false);
        listener = &shown.AddComponent<StateListener>();
        std::array<engine::Ref<StringLabel>, 3> counts;
        for (int item = 0; item < 3; ++item) {
            GameObject& child = GameObject::Create("Count" + std::to_string(item));
            child.transform().SetParent(&shown.transform());
            // The text mesh and the string label share one object, so what the bar writes through
            // the label can be read back from the mesh's `text`.
            labels[static_cast<std::size_t>(item)] = &child.AddComponent<TextMesh>();
            counts[static_cast<std::size_t>(item)] = child.AddComponent<StringLabel>();
        }
        bar = &root.AddComponent<ItemBar>();
        bar->itemBarAnimationHelper = engine::Ref<AnimationHelper>(helper);
        bar->stateListener = engine::Ref<StateListener>(*listener);
        // The order fixes which label belongs to which item number: 0 is the recharger, 1 the stun
        // grenade and 2 the crystal bullet, matching the positions in `usableItems`. Swapping two
        // of these lines would make the count checks read the wrong label.
        bar->recharger = counts[0];
        bar->stunGrenade = counts[1];
        bar->crystalBullet = counts[2];
        // A flat curve gives the same value whichever moment of the pulse a frame happens to
        // sample. The peak is then exactly 1 + 0.5 = 1.5, the scale the count-up test looks for.
        bar->scaleCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
        root.SetActive(true);
        // Three entries must exist before a test runs, since some tests write single positions
        // with `at`, which throws on a shorter list.
        PlayerData::prefs().usableItems = {0, 0, 0};
        // The game's amount format, as the start-up sets it.
        Global::numberFormat = engine::InvariantCulture().numbers;
        Global::numberFormat.groupSeparator = " ";
    }

    // The index is not checked, so `item` must be 0, 1 or 2; the test of out-of-range item numbers
    // does not call this.
    [[nodiscard]] TextMesh& label(int item) const { return *labels[static_cast<std::size_t>(item)]; }

    // What one label showed, frame by frame, and whether the bar slid out.
    struct Watch {
        // One entry is added per frame, so an index is a frame number: entry 15 is the state after
        // 16 frames, about 0.27 s.
        std::vector<std::string> shown;
        std::vector<float> scales;
        bool slidOut = false;
    };
    // Samples after each frame has run, so the first entry already includes one frame's work. A
    // span of 1.5 s gives about 90 entries.
    Watch RunWatching(int item, float seconds) {
        Watch watch;
        for (float t = 0; t < seconds; t += kItemBarFrame) {
            engine.RunFrame(kItemBarFrame);
            watch.shown.push_back(label(item).text);
            watch.scales.push_back(label(item).transform().localScale().x);
            // The slide-out is noted as soon as it is seen and then kept. It plays for just 0.25
            // s, about 15 frames, so a single check after the loop could come too late.
            watch.slidOut = watch.slidOut || animation->IsPlaying("SlideOutBarTop");
        }
        return watch;
    }

    // These pointers own nothing. The test that destroys the bar's object must not use `bar`
    // afterwards and checks `ItemBar::instance` instead.
    ItemBar* bar = nullptr;
    engine::Animation* animation = nullptr;
    StateListener* listener = nullptr;
    std::array<TextMesh*, 3> labels{};
};

TEST_F(ItemBarTest, UpdateStatsShowsTheOwnedCountsInTheGameNumberFormat) {
    PlayerData::prefs().usableItems = {1234, 5, 0};
    bar->UpdateStats();
    EXPECT_EQ(label(0).text, "1 234");
    EXPECT_EQ(label(1).text, "5");
    EXPECT_EQ(label(2).text, "0");
    EXPECT_EQ(ItemBar::instance.Get(), bar);
}

// The owned count is stored before the call, because `IncreaseItemAmount` takes the delta just to
// find where to start: 7 owned with a delta of 3 counts from 4 to 7, and 1500 with 1000 counts
// from 500 to 1500.
TEST_F(ItemBarTest, ACountUpRunsFromTheOldCountToTheOwnedCountThenPulsesAndSlidesOut) {
    struct Case {
        const char* name;
        Page page;
        int item;
        int owned;
        int delta;
    };
    const Case cases[] = {{"in a mission", Page::Ingame, 2, 7, 3},
                          {"on the post-game page", Page::PostGame, 0, 1500, 1000},
                          {"a delta of 0 still pulses", Page::Ingame, 1, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::SetActivePage(c.page);
        PlayerData::prefs().usableItems.at(static_cast<std::size_t>(c.item)) = c.owned;
        // A text that is no number shows whether the label has been written to, which an old count
        // could not show as clearly.
        label(c.item).text = "before";

        bar->IncreaseItemAmount(c.item, c.delta);
        const Watch watch = RunWatching(c.item, 1.5f);

        // These pages hold no lock: 0.3 s of waiting, then the count-up.
        EXPECT_EQ(watch.shown.at(15), "before");
        // The expected start is worked out backwards from the stored count. With a delta of 0 it
        // equals the owned count, so the label must hold still while the pulse and the slide-out
        // still happen.
        const int from = c.owned - c.delta;
        int previous = from;
        // Entry 20 is taken after 21 frames, 0.35 s, so the 0.3 s wait is over. Earlier entries
        // may still hold "before", which has no digits, would read as 0 and would fail the lower
        // bound.
        for (std::size_t frame = 20; frame < watch.shown.size(); ++frame) {
            const std::string& text = watch.shown[frame];
            int value = 0;
            for (char ch : text) {
                // Taking just the digits skips the group separator, so "1 500" reads as 1500.
                if (ch >= '0' && ch <= '9') value = value * 10 + (ch - '0');
            }
            // Together the two bounds say that the number starts no lower than the old count, does
            // not step back and does not overshoot the owned count.
            EXPECT_GE(value, previous) << "frame " << frame << ": " << text;
            EXPECT_LE(value, c.owned) << "frame " << frame << ": " << text;
            previous = value;
        }
        EXPECT_EQ(watch.shown.back(), IntExtensions::ToStringCurrency(c.owned, Global::numberFormat));
        EXPECT_FLOAT_EQ(*std::max_element(watch.scales.begin(), watch.scales.end()), 1.5f) << "the pulse";
        EXPECT_FLOAT_EQ(watch.scales.back(), 1) << "the scale comes back";
        EXPECT_TRUE(watch.slidOut);
        // No lock was taken on these pages, so the helper must not be left with permission to
        // lower the counter when its clip ends. Otherwise it would release a lock held by someone
        // else.
        EXPECT_FALSE(bar->itemBarAnimationHelper->canDecreaseAnimCnt);
        EXPECT_EQ(Global::animationCounter(), 0);
    }
}

TEST_F(ItemBarTest, InTheMenusTheCountUpWaitsForOtherAnimationsAndHoldsTheLockUntilTheBarSlidOut) {
    Global::SetActivePage(Page::Main);
    Global::SetAnimationCounter(1);  // another menu animation runs
    PlayerData::prefs().usableItems = {6, 0, 0};
    label(0).text = "4";
    bar->IncreaseItemAmount(0, 2);

    // A full second is well beyond the 0.3 s wait of the other pages, so the old text can be
    // explained only by the raised counter.
    RunWatching(0, 1);
    EXPECT_EQ(label(0).text, "4") << "waits while another animation runs";
    Global::DecreaseAnimationCounter();
    engine.RunFrame(kItemBarFrame);
    // The counter went from 1 to 0 by the call above and back to 1 within one frame, so this 1
    // belongs to the count-up and not to the other animation.
    EXPECT_EQ(Global::animationCounter(), 1) << "the count-up holds the lock";
    EXPECT_TRUE(bar->itemBarAnimationHelper->canDecreaseAnimCnt);

    const Watch watch = RunWatching(0, 1);
    EXPECT_EQ(label(0).text, "6");
    EXPECT_TRUE(watch.slidOut);
    EXPECT_EQ(Global::animationCounter(), 0) << "the slide-out's end released it";
}

TEST_F(ItemBarTest, ResetEndsTheCountUpsAndLeavesTheBarHidden) {
    Global::SetActivePage(Page::PostGame);
    PlayerData::prefs().usableItems = {0, 0, 9};
    bar->SlideIn();
    bar->IncreaseItemAmount(2, 5);
    engine.RunFrames(30, kItemBarFrame);  // the count-up is under way
    // Guards the test itself: after 0.5 s a tween must really be running, or the checks after the
    // reset would pass with nothing to stop.
    ASSERT_GT(engine::Tween::Count(bar->gameObject()), 0);
    const std::string shown = label(2).text;

    bar->Reset();
    const Watch watch = RunWatching(2, 1.5f);
    // The label stays at the number it had reached. A reset does not jump to the stored 9 and does
    // not go back to the start.
    EXPECT_EQ(label(2).text, shown);
    EXPECT_FALSE(watch.slidOut);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(engine::Tween::Count(bar->gameObject()), 0);
}

TEST_F(ItemBarTest, OnlyTheThreeItemNumbersCountUp) {
    // These are the nearest numbers on either side of the valid range 0 to 2, where an off-by-one
    // in the range check would show.
    for (int item : {-1, 3}) {
        SCOPED_TRACE(item);
        bar->IncreaseItemAmount(item, 1);
        engine.RunFrames(90, kItemBarFrame);
        EXPECT_FALSE(animation->isPlaying());
    }
}

TEST_F(ItemBarTest, AddingAnItemWithTheBarShowsTheOldCountSlidesInAndCountsUp) {
    Global::SetActivePage(Page::Main);
    PlayerData::prefs().usableItems = {2, 2, 2};
    PlayerData::AddToItemWithBar(1, 3, false);

    // No frame has run yet. The stored count is already 5 while the label still reads 2, so the
    // addition never waits for the animation.
    EXPECT_EQ(label(1).text, "2") << "the bar shows the count before the addition";
    EXPECT_EQ(PlayerData::GetItem(1), 5);
    EXPECT_EQ(SwrveUserAttributesManager::totalBoostsBought(), 1);
    EXPECT_TRUE(animation->IsPlaying("SlideInBarTop"));
    EXPECT_EQ(Global::animationCounter(), 1) << "held until the slide-in ends";

    const Watch watch = RunWatching(1, 1.5f);
    EXPECT_EQ(label(1).text, "5");
    EXPECT_TRUE(watch.slidOut);
    EXPECT_EQ(Global::animationCounter(), 0);
}

// The bar's shown part is on from the slide-in's start to the slide-out's
// end; `barVisible` and its change reports follow it, so that what hides for
// the bar (the offer banner) and what waits for it (a bounty's reward) hear both.
TEST_F(ItemBarTest, TheShownPartIsOnFromTheSlideInToTheEndOfTheSlideOut) {
    Global::SetActivePage(Page::Main);
    std::vector<bool> reports;
    // The flag is read inside the handler, so a report sent before `barVisible` changed would
    // record the old value and fail the comparison.
    ItemBar::stateChanged.Add(*bar, [&reports] { reports.push_back(ItemBar::barVisible); });
    ASSERT_FALSE(listener->gameObject().activeSelf()) << "off before any reward";
    ASSERT_FALSE(ItemBar::barVisible);

    PlayerData::AddToItemWithBar(2, 1, true);
    EXPECT_TRUE(listener->gameObject().activeSelf());
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    // A reward's slide-out ends about 0.97 s after the addition, so 0.9 s stops inside that last
    // clip and the further 0.6 s goes past its end.
    const Watch watch = RunWatching(2, 0.9f);
    ASSERT_TRUE(watch.slidOut);
    EXPECT_TRUE(ItemBar::barVisible) << "still shown while it slides out";
    RunWatching(2, 0.6f);
    EXPECT_FALSE(listener->gameObject().activeSelf());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(Global::animationCounter(), 0);

    // A reset hides it at once.
    PlayerData::AddToItemWithBar(2, 1, true);
    bar->Reset();
    EXPECT_FALSE(ItemBar::barVisible);
    // No frame runs between the last addition and the reset, so both new reports must come from
    // the calls themselves.
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ItemBarTest, AddingToAllItemsWithTheBarCountsEveryLabelUpWithoutABoughtCount) {
    Global::SetActivePage(Page::Main);
    PlayerData::prefs().usableItems = {1, 2, 3};
    PlayerData::AddToAllItemsWithBar(2);
    EXPECT_EQ(PlayerData::prefs().usableItems, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(label(2).text, "3");
    // These 240 frames are 4 s, several times the roughly one second that a single reward takes.
    engine.RunFrames(240, kItemBarFrame);
    EXPECT_EQ(label(0).text, "3");
    EXPECT_EQ(label(1).text, "4");
    EXPECT_EQ(label(2).text, "5");
    EXPECT_EQ(SwrveUserAttributesManager::totalBoostsBought(), 0);
}

TEST_F(ItemBarTest, WithoutABarTheItemsAreStillAddedAndNoLockIsTaken) {
    Global::SetActivePage(Page::Main);
    // Destroyed at once and not at the end of the frame, so that the instance already reads as
    // null when the items are added.
    engine::DestroyImmediate(bar->gameObject());
    ASSERT_EQ(ItemBar::instance.Get(), nullptr);
    PlayerData::prefs().usableItems = {1, 2, 3};

    PlayerData::AddToItemWithBar(0, 4, true);
    PlayerData::AddToAllItemsWithBar(1);
    // From {1, 2, 3}, adding 4 to item 0 gives {5, 2, 3}, and adding 1 to all gives {6, 3, 4}. A
    // lock taken here would stay, as there is no bar whose slide could release it.
    EXPECT_EQ(PlayerData::prefs().usableItems, (std::vector<int>{6, 3, 4}));
    EXPECT_EQ(Global::animationCounter(), 0);
}

TEST_F(ItemBarTest, ACountUpsLockIsReleasedWhenTheBarGoesOrNoClipEndComes) {
    struct Case {
        const char* name;
        bool clips;
        std::function<void()> after;
    };
    // The time-out case has to stay last: it empties the helper's animation reference, and nothing
    // in the loop puts it back for a later case.
    const Case cases[] = {
        {"reset", true, [this] { bar->Reset(); }},
        {"the bar deactivated", true, [this] { bar->gameObject().SetActive(false); }},
        {"no clip end ever: the time-out", false, [this] { engine.RunFrames(200, kItemBarFrame); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the deactivation made by the second case; on the first pass the bar is already
        // on.
        bar->gameObject().SetActive(true);
        Global::SetActivePage(Page::Main);
        Global::SetAnimationCounter(0);
        PlayerData::prefs().usableItems = {3, 0, 0};
        // Without an animation no clip end can be reported, leaving the time-out as the way out.
        // The 200 frames are 3.33 s, just past the 3 s it allows.
        if (!c.clips) bar->itemBarAnimationHelper->anim = {};
        bar->IncreaseItemAmount(0, 1);
        engine.RunFrame(kItemBarFrame);
        ASSERT_EQ(Global::animationCounter(), 1) << "the count-up holds the lock";
        c.after();
        EXPECT_EQ(Global::animationCounter(), 0);
    }
}

// A count-up whose lock its slide-out released leaves no time-out behind to
// take the lock of the next count-up while that one still runs.
TEST_F(ItemBarTest, AnEarlierCountUpsTimeOutLeavesTheNextOnesLock) {
    Global::SetActivePage(Page::Main);
    PlayerData::prefs().usableItems = {3, 0, 0};
    PlayerData::AddToItemWithBar(0, 1, true);
    engine.RunFrames(150, kItemBarFrame);  // 2.5 s: that reward is over
    ASSERT_EQ(Global::animationCounter(), 0);
    ASSERT_FALSE(ItemBar::barVisible);

    PlayerData::AddToItemWithBar(0, 1, true);
    // At 3.33 s: past the first count-up's time-out (3 s after its lock at
    // 0.27 s), before the second one's slide-out ends (at 3.47 s).
    engine.RunFrames(50, kItemBarFrame);
    EXPECT_EQ(Global::animationCounter(), 1) << "the second count-up still holds the lock";
    EXPECT_TRUE(ItemBar::barVisible);
    // This reaches 4.17 s, after the second slide-out, so the second count-up releases its own
    // lock. The label ends at 5 because the stored 3 was raised by 1 twice.
    engine.RunFrames(50, kItemBarFrame);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_EQ(label(0).text, "5");
}

TEST_F(ItemBarTest, ResetStopsOnlyTheBarsOwnTweens) {
    GameObject& other = GameObject::Create("Other");
    // Five seconds outlast the half second this test runs, so the tween can be missing at the end
    // only if the reset stopped it.
    engine::Tween::ValueTo(other, {{"from", 0.0f}, {"to", 1.0f}, {"time", 5.0f}, {"onupdate", [](float) {}}});
    Global::SetActivePage(Page::PostGame);
    PlayerData::prefs().usableItems = {0, 0, 9};
    bar->IncreaseItemAmount(2, 5);
    engine.RunFrames(30, kItemBarFrame);
    bar->Reset();
    EXPECT_EQ(engine::Tween::Count(bar->gameObject()), 0);
    EXPECT_EQ(engine::Tween::Count(other), 1) << "another object's tween runs on";
}

}  // namespace
