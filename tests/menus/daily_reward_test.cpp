// The daily-reward calendar popup on the shipped menu scene: it opens on the
// first menu entry once the slides have ended, shows today's row, credits both
// rewards with the claim from any page and shows them at their times, gives the menu
// animation counter back, moves the tutorial on from its claim step, and
// shows nothing when today's reward was taken.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/screen.h"
#include "engine/base/wall_clock.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "engine/render/text_mesh.h"
#include "game/data/stored_date.h"
#include "game/data/string_label.h"
#include "game/economy/daily_item_controller.h"
#include "game/menus/menu_touch_input.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/pagination_button.h"
#include "tests/menus/menu_scene_support.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Page = Global::MenuPages;

// Seconds turns time into frames with this, so it has to match the step the engine takes per
// frame.
constexpr float kFrame = 1.0f / 60.0f;

// The clock is frozen at 9:00 on 14 March 2026 and the real calendar is put in place of the
// scene's recorder, so entering the menu opens the popup for a known day. Tests set the streak in
// the prefs before Enter, act on the calendar by method, touch or back key, and then run enough
// frames for the delayed parts to finish.
class DailyRewardTest : public menutest::MenuScene {
protected:
    DailyRewardTest() {
        // With no local offset, the local date and the UTC date agree, so today is 14 March on any
        // machine. Both clock settings come before StartedUp, so startup already sees this time.
        engine::WallClock::SetLocalOffsetMinutes(0);
        engine::WallClock::SetVirtual(DateTime(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc));
        MainMenuController::pages.showDailyItem = nullptr;  // the real calendar, not the recorder
        StartedUp();
        Global::firstTime = true;
    }
    // The clock is shared by the whole process; left virtual, it would hand this date to the tests
    // that run afterwards.
    ~DailyRewardTest() override {
        engine::WallClock::UseSystem();
        engine::WallClock::UseSystemLocalOffset();
    }

    // A streak whose last claim was yesterday at that tier.
    static void ClaimedYesterday(int tier) {
        PrefsContainer& prefs = PlayerData::prefs();
        // Only 13 hours before the test's 9:00, but on the previous date: the next reward is due
        // because the day has changed, not because 24 hours have passed. A tier of 2 saved here
        // makes today day 3.
        const std::string yesterday = StoredDate::ToText(DateTime(2026, 3, 13, 20, 0, 0, DateTimeKind::Utc));
        prefs.lastDailyDate = yesterday;
        prefs.lastDailyRewardClaimDate = yesterday;
        prefs.lastDailyRewardTier = tier;
        prefs.firstDailyRewardDayDate = yesterday;
    }

    [[nodiscard]] static DailyItemController& Calendar() {
        DailyItemController* calendar = DailyItemController::instance.Get();
        EXPECT_NE(calendar, nullptr);
        return *calendar;
    }
    // An unset label gives a marker text, so a comparison fails with a readable message instead of
    // following an empty reference.
    [[nodiscard]] static std::string Shown(const engine::Ref<StringLabel>& label) {
        return label ? label->display->text : std::string("<none>");
    }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 1 s gives 60 frames and 0.32 s gives 19.
    void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Goes through the real input path: the button's world position is projected to screen pixels
    // and touched there, so camera, hit test and button all take part. Claim() called directly
    // would skip them.
    void TapClaim() {
        BasicButton& button = *Calendar().claimBtn;
        const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
        const engine::Vector3 at = camera.WorldToScreenPoint(button.transform().position());
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::width()) &&
                    at.y <= static_cast<float>(engine::Screen::height()))
            << "the claim button is on the screen";
        engine::InputInjector::TouchDown(0, {at.x, at.y});
        // Down and up need a frame each; sent within one frame, the press might never be seen as
        // held.
        engine.RunFrame();
        engine::InputInjector::TouchUp(0, {at.x, at.y});
        engine.RunFrame();
    }
};

TEST_F(DailyRewardTest, TheFirstEntryAfterTheTutorialMissionOpensDayOneAndItsClaimMovesTheTutorialOn) {
    // Set before Enter, so the claim finds the tutorial at the step it is meant to move on from.
    TutorialManager::step = TutorialStep::ClaimReward;
    const int diamonds = PlayerData::diamonds();
    const int grenades = PlayerData::GetItem(1);
    Enter();

    DailyItemController& calendar = Calendar();
    ASSERT_TRUE(calendar.isActive) << "open once the entry's slides ended";
    EXPECT_EQ(Global::ActivePage(), Page::Daily);
    EXPECT_EQ(Shown(calendar.dayText), "Day 1");
    EXPECT_EQ(Shown(calendar.rewardName1), "+ 2");
    EXPECT_EQ(Shown(calendar.rewardName2), "+ 1");
    EXPECT_TRUE(calendar.prevBtn->isGray()) << "day 1 is the first page";
    EXPECT_FALSE(calendar.nextBtn->isGray());
    EXPECT_TRUE(PopupHelper::AnyPopupIsActive());

    TapClaim();
    // Only the two frames of the tap have run, so the page and the tutorial step must change with
    // the claim itself and not wait for the popup to close.
    EXPECT_EQ(Global::ActivePage(), Page::Main) << "the page after the claim is active at once";
    EXPECT_EQ(TutorialManager::step, TutorialStep::GoToWeaponMenu);
    EXPECT_FALSE(static_cast<bool>(MainMenuController::backButtonAction)) << "the tutorial keeps the page";
    EXPECT_EQ(PlayerData::prefs().lastDailyRewardTier, 1);
    // Credited with the day's claim, in the same change of the record: a save
    // before the animation shows them must not hold the day claimed and unpaid.
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 2);
    EXPECT_EQ(PlayerData::GetItem(1), grenades + 1) << "reward id 5 is the stun grenade, item 1";
    EXPECT_TRUE(calendar.isActive) << "the popup closes 0.3 s after the claim";

    // 19 frames, one more than the 18 that make up 0.3 s, so the popup has just closed.
    Seconds(0.32f);
    EXPECT_FALSE(calendar.isActive);
    // Another 25 frames run into the reward animation; a second credit made there would show as 4
    // diamonds more instead of 2.
    Seconds(0.42f);
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 2) << "the animation only shows what was credited";
    EXPECT_EQ(PlayerData::GetItem(1), grenades + 1);

    Settle();
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive());
    EXPECT_TRUE(DailyItemController::IsClaimedToday());
}

// Day 3 of a streak, claimed after paging: the claim first turns to today's
// page and pays today's row, and every turn gives its count back.
TEST_F(DailyRewardTest, AClaimFromAnyPageTurnsToTodayPaysTodaysRowAndBalancesTheCounter) {
    // Starting from day 3, the page shown before the claim is 3 - back + forward: two back and one
    // forward gives day 2, two forward gives day 5. The claim must end on day 3 in each case.
    struct Case {
        const char* name;
        int back;     // arrow presses back from today
        int forward;  // then forward
    };
    const Case cases[] = {{"on today's page", 0, 0},
                          {"two pages back", 2, 0},
                          {"back and forward again", 2, 1},
                          {"past today", 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass claimed today and left tier 3, so the streak is put back each time;
        // without that, the second entry would have nothing to claim.
        ClaimedYesterday(2);
        Global::firstTime = true;
        // Read again in each pass, because the rewards of earlier passes stay in the same record.
        const int diamonds = PlayerData::diamonds();
        const int grenades = PlayerData::GetItem(1);
        Enter();
        DailyItemController& calendar = Calendar();
        ASSERT_TRUE(calendar.isActive);
        ASSERT_EQ(calendar.currentDay, 3);
        for (int i = 0; i < c.back; ++i) {
            calendar.PrevDaily();
            EXPECT_EQ(Global::animationCounter(), 1) << "a turn holds one count";
            // Each turn finishes before the next press, so every press is made with the counter
            // back at zero.
            Settle();
        }
        for (int i = 0; i < c.forward; ++i) {
            calendar.NextDaily();
            Settle();
        }
        EXPECT_EQ(calendar.actualDay, 3 - c.back + c.forward);
        EXPECT_EQ(Shown(calendar.dayText), "Day " + std::to_string(calendar.actualDay));
        EXPECT_EQ(Global::animationCounter(), 0);

        // From another page the claim first turns back to today, and the timed close and rewards
        // come after that. The second of frames between the two Settles carries the test past
        // those delays.
        calendar.Claim();
        Settle();
        Seconds(1);
        Settle();
        EXPECT_EQ(calendar.actualDay, 3);
        EXPECT_EQ(Shown(calendar.dayText), "Day 3");
        EXPECT_EQ(PlayerData::diamonds(), diamonds + 3) << "row 3 pays 3 diamonds";
        EXPECT_EQ(PlayerData::GetItem(1), grenades + 1) << "and one stun grenade";
        EXPECT_EQ(PlayerData::prefs().lastDailyRewardTier, 3);
        EXPECT_EQ(Global::animationCounter(), 0);
        EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
        EXPECT_FALSE(PopupHelper::AnyPopupIsActive());
        EXPECT_EQ(Global::ActivePage(), Page::Main);
    }
}

TEST_F(DailyRewardTest, TheArrowsStopAtTheFirstAndTheLastPage) {
    ClaimedYesterday(1);
    Enter();
    DailyItemController& calendar = Calendar();
    ASSERT_EQ(calendar.currentDay, 2);
    const int last = calendar.GetLastDay();
    // From day 2, last - 2 presses reach the end, so the remaining 4 push against the stop. On the
    // way back, last - 1 presses reach day 1 and 3 more push against it.
    for (int i = 0; i < last + 2; ++i) {
        calendar.NextDaily();
        Settle();
    }
    EXPECT_EQ(calendar.actualDay, last);
    EXPECT_TRUE(calendar.nextBtn->isGray());
    EXPECT_FALSE(calendar.prevBtn->isGray());
    for (int i = 0; i < last + 2; ++i) {
        calendar.PrevDaily();
        Settle();
    }
    EXPECT_EQ(calendar.actualDay, 1);
    EXPECT_TRUE(calendar.prevBtn->isGray());
    EXPECT_FALSE(calendar.nextBtn->isGray());
    EXPECT_EQ(Global::animationCounter(), 0);
}

// A press on either arrow sinks it in and darkens its background, then
// brings both back; the press holds the menu's animation counter meanwhile.
TEST_F(DailyRewardTest, AnArrowsPressDarkensItsBackgroundAndComesBack) {
    ClaimedYesterday(1);
    Enter();
    DailyItemController& calendar = Calendar();
    struct Case {
        const char* name;
        PaginationButton* arrow;
    };
    // Starting on day 2, both arrows have a page to turn to: next goes to day 3 and previous comes
    // back to day 2. On day 1 the previous arrow would be gray.
    const Case cases[] = {{"next", calendar.nextBtn.Get()}, {"previous", calendar.prevBtn.Get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.arrow, nullptr);
        const engine::SpriteRenderer* background = c.arrow->pagBG.Get();
        ASSERT_NE(background, nullptr);
        // The press scales the parent, so the background sinks in with the arrow only while the
        // two share it.
        EXPECT_EQ(background->transform().parent(), c.arrow->transform().parent());
        // Taken before the press, as the size that the arrow must come back to.
        const engine::Vector3 rest = c.arrow->transform().parent()->localScale();
        Seconds(1);  // past the arrows' one press in 0.6 s
        c.arrow->Pressed();
        // Halfway through the animation, between the way in and the way back, where the change is
        // easiest to see.
        Seconds(c.arrow->animationTime / 2);
        EXPECT_LT(background->color.r, 0.9f) << "darkened mid-press";
        EXPECT_LT(c.arrow->transform().parent()->localScale().x, rest.x) << "sunk in";
        Settle();
        EXPECT_GT(background->color.r, 0.9f) << "light again";
        EXPECT_NEAR(c.arrow->transform().parent()->localScale().x, rest.x, 1e-5f);
        EXPECT_EQ(Global::animationCounter(), 0);
    }
}

TEST_F(DailyRewardTest, TheBackKeyClaims) {
    ClaimedYesterday(1);
    const int diamonds = PlayerData::diamonds();
    Enter();
    ASSERT_TRUE(Calendar().isActive);
    // The back key has no page to return to while the calendar is open, so it acts as the claim:
    // tier 1 yesterday makes today day 2, and that row is paid.
    menu->GetBack(false);
    Seconds(1);
    Settle();
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 3) << "row 2 pays 3 diamonds";
    EXPECT_FALSE(PopupHelper::AnyPopupIsActive());
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_EQ(Global::ActivePage(), Page::Main);
    EXPECT_TRUE(static_cast<bool>(MainMenuController::backButtonAction))
        << "the main page entered after the claim: the back key asks to quit";
    EXPECT_EQ(MainMenuController::lastPageEvent, "navigation.main");
}

TEST_F(DailyRewardTest, NothingToClaimShowsNoPopupAndHandsOverToTheOfferBanner) {
    struct Case {
        const char* name;
        int hour;  // of the last claim on 14 March; the clock stands at 9:00
    };
    // Against the 9:00 clock, 8 is an hour ago and 11 is two hours ahead. Both fall on today's
    // date, so neither may open the popup, pay or reset the streak.
    const Case cases[] = {{"taken earlier today", 8}, {"the clock behind the last claim", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsContainer& prefs = PlayerData::prefs();
        prefs.lastDailyDate = StoredDate::ToText(DateTime(2026, 3, 14, c.hour, 0, 0, DateTimeKind::Utc));
        prefs.lastDailyRewardTier = 4;
        Global::firstTime = true;
        // Lowered in each pass, so finding it raised below proves that this entry handed over and
        // not the one before.
        offerBanner = false;
        const int diamonds = PlayerData::diamonds();
        Enter();
        DailyItemController& calendar = Calendar();
        EXPECT_FALSE(calendar.isActive);
        EXPECT_FALSE(calendar.gameObject().activeSelf());
        EXPECT_TRUE(offerBanner);
        EXPECT_EQ(Global::animationCounter(), 0);
        EXPECT_EQ(Global::ActivePage(), Page::Main);
        EXPECT_EQ(PlayerData::diamonds(), diamonds);
        EXPECT_EQ(prefs.lastDailyRewardTier, 4) << "the streak is left alone";
    }
}

TEST_F(DailyRewardTest, TheOpeningWaitsUntilNoSlideRuns) {
    ClaimedYesterday(1);
    // Keeps Enter from opening the calendar by itself, so the call below is the one that asks for
    // it, with its own page to go to afterwards.
    Global::firstTime = false;
    Enter();
    // Set by hand, so the wait lasts exactly until the test gives the count back, however many
    // frames run.
    Global::SetAnimationCounter(1);  // a page slide still running
    menu->TryShowDailyItem(Page::Map);
    // Ten frames show that the opening really waits for the counter and is not just put off by a
    // frame or two.
    engine.RunFrames(10);
    DailyItemController& calendar = Calendar();
    EXPECT_FALSE(calendar.isActive);
    EXPECT_EQ(Global::ActivePage(), Page::Daily) << "the calendar's page is set before the wait";
    Global::DecreaseAnimationCounter();
    engine.RunFrames(2);
    EXPECT_TRUE(calendar.isActive);
    Settle();
    // Claims and closes the calendar, which must then lead to the Map page passed to
    // TryShowDailyItem and not to the main page.
    menu->GetBack(false);
    Seconds(1);
    Settle();
    EXPECT_EQ(Global::ActivePage(), Page::Map) << "the page asked for";
    EXPECT_EQ(Global::animationCounter(), 0);
}

}  // namespace
