// The special offer manager on the shipped offer table and tuning, with a
// virtual wall clock that moves with the frames: which offer starts, its gun
// ending it, its timing through active, last chance and expiry, a clock set
// back, the kind's setter, the popup counters and the reminder before the end.

#include "game/economy/special_offer_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/notification_plugin.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_manager.h"
#include "game/data/tsv_data.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer.h"
#include "game/economy/special_offer_container.h"
#include "game/player/gun_status.h"
#include "game/services/notification_main.h"
#include "game/ui/popups/popup_special_offer_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/data/energy_test_support.h"

namespace {

using Type = SpecialOfferManager::SpecialOfferType;
using engine::DateTime;

// Exercises the static special offer manager against the shipped offer and gun tables, with the
// player's record and a virtual clock as its inputs. Tests arrange guns, tier, diamonds, purchases
// or dates, call TryActivateOffer, and read both the offer kind and the saved entry. The entry's
// status lives in the record's container, while offerStatus and the countdown handle exist only at
// run time, so the two are checked separately. Later tests move the clock through the offer's
// periods, then cover popups, reminders and table loading. Gun groups are one below gun numbers:
// group 5 is gun 6.
constexpr int kGroups[] = {5, 8, 11, 0};  // the limited-time offers' guns, in content order 2..5

class SpecialOfferManagerTest : public energy_testing::EnergyTest {
protected:
    SpecialOfferManagerTest() {
        // The discount test at the end loads a table of its own into this static map, so it is
        // emptied before the shipped rows are read.
        GameDataHolder::specialOffers.Clear();
        GameDataHolder::LoadSpecialOffers();
        GameDataHolder::LoadGuns();
        // Showing a popup needs the whole menu; these tests stay off the pages that show one by itself.
        Global::activePage = Global::MenuPages::Daily;
        // Without a container no offer has run yet, which is what makes the starter pack available
        // again.
        PlayerData::prefs().specialOfferContainer.reset();
        TutorialManager::step = TutorialStep::CompletedDailyHunt;
        PlayerData::prefs().latestTier = 1;
        // Well above the limit for the diamond discount, so that offer stays out of tests that do
        // not ask for it.
        PlayerData::prefs().diamonds = 1000;
    }
    ~SpecialOfferManagerTest() override {
        // The reminder test switches the platform to Android; that must not reach the tests that
        // follow.
        engine::Application::ResetForTesting();
        engine::AndroidBridge::ResetForTesting();
    }
    // Fetched anew on each use instead of being kept, because tests reset the stored container and
    // a held reference would then be invalid.
    static SpecialOfferContainer& container() { return SpecialOfferManager::specialOfferContainer(); }
    // Reads the saved entry of the current content, which stays readable after the offer has ended
    // because the content id is kept.
    static OfferStatus EntryStatus() { return container().GetOfferStatus(container().currentOfferContentID); }
    // Ownership is held in two places, and both are written so that the manager finds the same
    // answer whichever it reads.
    static void Own(int group) {
        PlayerData::prefs().ownedGuns[group] = 1;
        PlayerData::prefs().gunStatus[group] = GunStatus::Owned;
    }
    // The starter pack is out of the way: its gun is owned.
    static void StarterPackGunOwned() { PlayerData::prefs().gunStatus[2] = GunStatus::Owned; }
};

TEST_F(SpecialOfferManagerTest, AFreshPlayerPastTheTutorialGetsTheStarterPackOnce) {
    std::vector<float> timer;
    // The vector is both the store for the values and the owner under which the listener is
    // registered.
    SpecialOfferManager::updateTimer.Add(timer, [&timer](float left) { timer.push_back(left); });
    SpecialOfferManager::TryActivateOffer();
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::StarterPack);
    EXPECT_EQ(SpecialOfferManager::GetCurrentOfferID(), SpecialOfferManager::STARTERPACK_OFFER_ID);
    EXPECT_EQ(SpecialOfferManager::offerStatus, OfferStatus::Active);
    EXPECT_EQ(EntryStatus(), OfferStatus::Active);
    // The starter pack records the running session itself, whereas the limited-time offers below
    // record the one before it.
    EXPECT_EQ(container().activationSession, PlayerData::prefs().sessionCnt);
    ASSERT_FALSE(timer.empty());
    // 72 hours are 259200 seconds, reported at once when the offer starts and before a frame has
    // run.
    EXPECT_EQ(timer.back(), 72 * 3600.0f) << "the whole seconds of \"StarterPackDuration\"";
    // The end is the 72 hours of the offer plus a 48 hour lock, 120 in all. No frame runs in
    // between, so the clock stands still and exact equality works.
    EXPECT_EQ((container().starterPackEndTime - DateTime::Now()).TotalHours(), 72.0 + 48.0);

    SpecialOfferManager::ForceOfferEnd();
    // The pack's gun is still not owned here, so the refusal comes from the pack having run before
    // and not from the gun.
    EXPECT_FALSE(SpecialOfferManager::TryActivateStarterPack()) << "once in a player's life";
}

TEST_F(SpecialOfferManagerTest, NothingStartsDuringTheMainTutorial) {
    TutorialManager::step = TutorialStep::BuyFirstGun;
    SpecialOfferManager::TryActivateOffer();
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::None);
}

// The content starts from the tier's own offer and passes over guns already owned. With tier 2 and
// guns 6 and 9, contents 2 and 3 are out, so 4 is chosen; with gun 6 alone it is 3. When the four
// guns are owned, no offer is left.
TEST_F(SpecialOfferManagerTest, TheLimitedTimeContentFollowsTheTierAndTheOwnedGuns) {
    struct Case {
        const char* name;
        int tier;
        std::vector<int> owned;
        std::optional<int> contentId;  // none: no offer starts
    };
    const Case cases[] = {
        {"tier 1, nothing owned", 1, {}, 2},
        {"tier 3 without gun 6 offers the tier's gun", 3, {}, 3},
        {"tier 2 with guns 6 and 9", 2, {5, 8}, 4},
        {"tier 2 with gun 6", 2, {5}, 3},
        {"tier 5", 5, {}, 5},
        {"tier 4 with the three others", 4, {5, 8, 11}, 5},
        {"everything owned", 5, {5, 8, 11, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the container also ends the offer started by the previous case, which would
        // otherwise block a new one.
        PlayerData::prefs().specialOfferContainer.reset();
        // Own adds up from case to case, so the four guns are taken back before the case's own
        // list is applied.
        for (const int group : kGroups) {
            PlayerData::prefs().ownedGuns[group] = 0;
            PlayerData::prefs().gunStatus[group] = GunStatus::NotOwned;
        }
        for (const int group : c.owned) Own(group);
        // Group 2 is not among the groups cleared above; owning its gun keeps the starter pack
        // from starting in place of a limited-time offer.
        StarterPackGunOwned();
        PlayerData::prefs().latestTier = c.tier;
        SpecialOfferManager::TryActivateOffer();
        if (!c.contentId) {
            EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::None);
            // An offer that did not start has no content id or entry to compare.
            continue;
        }
        EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::LimitedTimeOffer);
        EXPECT_EQ(SpecialOfferManager::GetCurrentOfferID(), *c.contentId);
        // One session earlier than the real one, unlike the starter pack, so the offer counts as
        // started in the previous session.
        EXPECT_EQ(container().activationSession, PlayerData::prefs().sessionCnt - 1);
        EXPECT_EQ(container().GetOfferStatus(*c.contentId), OfferStatus::Active);
    }
}

TEST_F(SpecialOfferManagerTest, ABuyerGetsLimitedTimeOffersOnlyThroughANewTier) {
    StarterPackGunOwned();
    // One purchase makes the player a buyer, and a buyer is not offered this kind on the strength
    // of the tier alone.
    PlayerData::prefs().totalPurchaseCnt = 1;
    SpecialOfferManager::TryActivateOffer();
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::None);
    SpecialOfferManager::NewTierUnlocked();
    SpecialOfferManager::TryActivateOffer();
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::LimitedTimeOffer);
    // The start uses up the flag, so one new tier opens the way to one offer.
    EXPECT_FALSE(container().newTierUnlocked);
}

TEST_F(SpecialOfferManagerTest, ExtraCashComesAfterTheStarterPackAndALongAbsence) {
    // Extra cash requires that the starter pack has already run, so it is started and ended here
    // first.
    SpecialOfferManager::TryActivateOffer();
    SpecialOfferManager::ForceOfferEnd();
    // With these guns owned no limited-time offer can start and hide the result.
    for (const int group : kGroups) Own(group);
    struct Case {
        const char* name;
        double daysAway;
        Type expected;
    };
    // The absence must be longer than three days: 3 days are 72 hours and start nothing, 3.1 days
    // are 74.4 hours and do. The starting case comes last because the offer then stays active.
    const Case cases[] = {{"three days are not enough", 3, Type::None},
                          {"a little more is", 3.1, Type::ExtraCash}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved timestamp is moved back instead of the clock forward, so the two cases share
        // the same present.
        PlayerData::prefs().timestamp = DateTime::UtcNow().AddHours(-24 * c.daysAway).ToUnixSeconds();
        SpecialOfferManager::TryActivateOffer();
        EXPECT_EQ(SpecialOfferManager::activeOffer(), c.expected);
    }
    EXPECT_EQ(SpecialOfferManager::GetCurrentOfferID(), SpecialOfferManager::EXTRA_CASH_ID);
}

TEST_F(SpecialOfferManagerTest, TheDiamondDiscountRunsOnThePromoDayForPlayersLowOnDiamonds) {
    // Owning the starter pack's gun and the four others leaves the discount as the only kind that
    // could start.
    StarterPackGunOwned();
    for (const int group : kGroups) Own(group);
    struct Case {
        const char* name;
        DateTime day;  // local time, offset 0
        int diamonds;
        Type expected;
    };
    // The first case has no diamonds but the wrong day, the second the right day but 15 diamonds,
    // so each fails for one reason only. With 14 on a Friday both conditions hold, which puts the
    // limit between 14 and 15.
    const Case cases[] = {
        {"a Saturday", DateTime(2026, 3, 14, 9, 0, 0, engine::DateTimeKind::Utc), 0, Type::None},
        {"Friday, rich", DateTime(2026, 3, 13, 9, 0, 0, engine::DateTimeKind::Utc), 15, Type::None},
        {"Friday, low", DateTime(2026, 3, 13, 9, 0, 0, engine::DateTimeKind::Utc), 14, Type::DiamondDiscount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The date has to be set before TryActivateOffer, which reads the day from the clock.
        engine::WallClock::SetVirtual(c.day);
        PlayerData::prefs().diamonds = c.diamonds;
        SpecialOfferManager::TryActivateOffer();
        EXPECT_EQ(SpecialOfferManager::activeOffer(), c.expected);
    }
    EXPECT_EQ(SpecialOfferManager::GetCurrentOfferID(), SpecialOfferManager::DIAMONDS_EXTRA_ID);
}

// An offer started in a session stored at the int minimum (an edited or
// damaged record) takes the session before it as the minimum itself: a wrap
// would be undefined and would read as the newest session there is.
TEST_F(SpecialOfferManagerTest, AnOfferStartedAtTheMinimumSessionStaysThere) {
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        Type expected;
        std::function<void()> arrange;
    };
    // Only the kinds that store the session before the current one are listed. The starter pack
    // stores the session unchanged and cannot run below the minimum.
    const Case cases[] = {
        {"a limited-time offer", Type::LimitedTimeOffer, [] { StarterPackGunOwned(); }},
        {"extra cash", Type::ExtraCash,
         [] {
             // The case before this one marked the starter pack's gun as owned; that is undone, or
             // the pack could not run and extra cash would not follow.
             PlayerData::prefs().gunStatus[2] = GunStatus::NotOwned;
             SpecialOfferManager::TryActivateOffer();  // the starter pack, ended at once
             SpecialOfferManager::ForceOfferEnd();
             for (const int group : kGroups) Own(group);
             PlayerData::prefs().timestamp = DateTime::UtcNow().AddHours(-24 * 3.1).ToUnixSeconds();
         }},
        {"the diamond discount", Type::DiamondDiscount,
         [] {
             StarterPackGunOwned();
             for (const int group : kGroups) Own(group);
             engine::WallClock::SetVirtual(
                 DateTime(2026, 3, 13, 9, 0, 0, engine::DateTimeKind::Utc));  // a Friday
             PlayerData::prefs().diamonds = 14;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's offer. Guns stay owned from case to case, which is why the
        // limited-time offer, the one that needs them free, comes first.
        PlayerData::prefs().specialOfferContainer.reset();
        c.arrange();
        // Set after arranging, so the starter pack run inside the second case still belongs to an
        // ordinary session.
        PlayerData::prefs().sessionCnt = kMin;
        SpecialOfferManager::TryActivateOffer();
        ASSERT_EQ(SpecialOfferManager::activeOffer(), c.expected);
        // Subtracting 1 from the minimum would overflow, so the stored value has to stop at the
        // minimum.
        EXPECT_EQ(container().activationSession, kMin);
    }
}

TEST_F(SpecialOfferManagerTest, ObtainingTheOfferedGunEndsTheOffer) {
    SpecialOfferManager::TryActivateOffer();
    int completions = 0;
    SpecialOfferManager::onComplete.Add(completions, [&completions] { ++completions; });
    // Gun 4 is not part of the running offer, so neither the kind nor the listener's count may
    // change.
    SpecialOfferManager::BoughtGun(4);
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::StarterPack) << "another gun";
    EXPECT_EQ(completions, 0);
    // Takes the gun number, 3, not the group index 2 used by the ownership arrays.
    SpecialOfferManager::BoughtGun(3);
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::None);
    // A forced end is recorded differently from running out, which leaves Expired.
    EXPECT_EQ(EntryStatus(), OfferStatus::ForceEnd);
    // The countdown handle must be dropped too, or a later tick could still act on an offer that
    // has ended.
    EXPECT_FALSE(SpecialOfferManager::timerIEnumerator);
    EXPECT_EQ(completions, 1);
    SpecialOfferManager::BoughtGun(3);
    EXPECT_EQ(completions, 1) << "no offer runs any more";
}

TEST_F(SpecialOfferManagerTest, RunTimesTheOfferThroughLastChanceToExpiry) {
    SpecialOfferManager::TryActivateOffer();  // 72 h, then 2.5 h of last chance
    struct Case {
        const char* name;
        double hoursLater;  // since the start
        Type kind;
        OfferStatus entry;
        OfferStatus runtime;
    };
    // The active period ends at 72 hours and the last chance at 72 + 2.5 = 74.5. So 71.9 is still
    // active, 73 falls in the last chance, and 74.6 is past both.
    const Case cases[] = {
        {"inside the active period", 71.9, Type::StarterPack, OfferStatus::Active, OfferStatus::Active},
        {"in the last chance", 73, Type::StarterPack, OfferStatus::ExtendedActive,
         OfferStatus::ExtendedActive},
        {"after the last chance", 74.6, Type::None, OfferStatus::Expired, OfferStatus::NotActive},
    };
    const DateTime start = DateTime::UtcNow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Offsets are taken from the fixed start and do not add up from case to case.
        engine::WallClock::SetVirtual(start.AddHours(c.hoursLater));
        // Moving the clock changes nothing by itself; this call compares it with the stored end
        // and moves the offer on.
        SpecialOfferManager::ResetTimer();
        EXPECT_EQ(SpecialOfferManager::activeOffer(), c.kind);
        // After expiry the saved entry keeps Expired as history while the runtime status goes back
        // to NotActive, so the two columns differ in the last row.
        EXPECT_EQ(EntryStatus(), c.entry);
        EXPECT_EQ(SpecialOfferManager::offerStatus, c.runtime);
        // The countdown runs in the active period only; in the last chance the kind is still set,
        // but there is no handle.
        EXPECT_EQ(static_cast<bool>(SpecialOfferManager::timerIEnumerator), c.runtime == OfferStatus::Active);
    }
}

TEST_F(SpecialOfferManagerTest, TheCountdownReportsEveryHalfSecondAndEndsTheActivePeriod) {
    SpecialOfferManager::DebugRunOffer(Type::LimitedTimeOffer, 2);
    // Overwrites the end time given by the start, so that the period is over after 2 seconds of
    // frames.
    container().SetEndTime(2, DateTime::Now().AddSeconds(2));
    std::vector<float> timer;
    int completions = 0;
    SpecialOfferManager::updateTimer.Add(timer, [&timer](float left) { timer.push_back(left); });
    SpecialOfferManager::onComplete.Add(completions, [&completions] { ++completions; });
    SpecialOfferManager::ResetTimer();
    // Twelve frames of 0.25 seconds are 3 seconds, enough to pass the 2 second end. With a report
    // each half second, one comes every second frame.
    engine.RunFrames(12, 0.25f);
    // Guards the fixed indexes below: the reset, the 2, 1.5 and 1.0 second reports, and at least
    // two more.
    ASSERT_GE(timer.size(), 6u);
    EXPECT_EQ(timer[0], -1) << "the reset";
    EXPECT_EQ(timer[1], 2) << "the whole seconds left";
    EXPECT_FLOAT_EQ(timer[2], 1.5f);
    EXPECT_FLOAT_EQ(timer[3], 1.0f);
    // The end of the active period already counts as completion, although the offer goes on into
    // its last chance.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SpecialOfferManager::offerStatus, OfferStatus::ExtendedActive);
    EXPECT_EQ(EntryStatus(), OfferStatus::ExtendedActive);
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::LimitedTimeOffer) << "the last chance keeps the kind";
}

TEST_F(SpecialOfferManagerTest, AClockSetBackByMoreThanADayForceEndsTheOffer) {
    SpecialOfferManager::TryActivateOffer();
    const DateTime start = DateTime::UtcNow();
    // Setting the clock back by up to a day is tolerated, as 23 hours show.
    engine::WallClock::SetVirtual(start.AddHours(-23));
    SpecialOfferManager::ResetTimer();
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::StarterPack) << "within a day";
    // Counted from the start again, not from the 23 hours above, so the clock is now 25 hours
    // behind.
    engine::WallClock::SetVirtual(start.AddHours(-25));
    SpecialOfferManager::ResetTimer();
    EXPECT_EQ(SpecialOfferManager::activeOffer(), Type::None);
    // Recorded as a forced end and not as expired, since the offer's time had not run out.
    EXPECT_EQ(EntryStatus(), OfferStatus::ForceEnd);
}

TEST_F(SpecialOfferManagerTest, ASavedOfferResumesAtMenuStart) {
    SpecialOfferManager::TryActivateOffer();
    SpecialOfferManager::offerStatus = OfferStatus::NotActive;  // a new run keeps only the record
    // Clears the second piece of runtime state; what is left is the saved container, from which
    // LoadActiveOffer has to rebuild both.
    SpecialOfferManager::timerIEnumerator = {};
    SpecialOfferManager::LoadActiveOffer();
    EXPECT_EQ(SpecialOfferManager::offerStatus, OfferStatus::Active);
    EXPECT_TRUE(SpecialOfferManager::timerIEnumerator);
}

TEST_F(SpecialOfferManagerTest, TheKindsListenersSeeThePreviousKindAndTheStarterPackLocksGunOffers) {
    // Fixes the starting kind before the listener joins, so this call is not recorded.
    SpecialOfferManager::SetActiveOffer(Type::None);
    std::vector<Type> seen;
    SpecialOfferManager::onOfferChanged.Add(
        seen, [&seen](Type) { seen.push_back(SpecialOfferManager::activeOffer()); });
    SpecialOfferManager::SetActiveOffer(Type::StarterPack);
    SpecialOfferManager::SetActiveOffer(Type::StarterPack);
    SpecialOfferManager::SetActiveOffer(Type::None);
    // Three calls give two entries. The first change still sees None, the repeated StarterPack
    // raises nothing, and the last change still sees StarterPack.
    EXPECT_EQ(seen, (std::vector<Type>{Type::None, Type::StarterPack}))
        << "raised only on a change, before the value is stored";
    // The kind was set directly and not started with a duration, so only the 48 hour lock appears,
    // against 120 hours after a regular start.
    EXPECT_EQ((container().starterPackEndTime - DateTime::Now()).TotalHours(), 48.0);
}

TEST_F(SpecialOfferManagerTest, TheDiamondPopupShowsByItselfUpToItsCapAndAlwaysOnATap) {
    SpecialOfferManager::SetActiveOffer(Type::DiamondDiscount);
    container().currentOfferContentID = 99;  // no row: the popup itself stays shut
    // The offer is made to look as if it began in the session before the current one.
    container().activationSession = PlayerData::prefs().sessionCnt - 1;
    // The five calls all return true, but only the first three raise the counter, so the return
    // value does not tell whether a popup was counted.
    for (int shown = 0; shown < 5; ++shown) EXPECT_TRUE(SpecialOfferManager::TryShowMenuPopupResults(false));
    EXPECT_EQ(container().diamondPopupCnt, 3) << "\"DiamondDiscountAutoPopupCap\"";
    // The argument marks a tap by the player, which is let through although the cap is already
    // reached.
    EXPECT_TRUE(SpecialOfferManager::TryShowMenuPopupResults(true));
    EXPECT_EQ(container().diamondPopupCnt, 3) << "a tap does not count";
}

// The reminder is planned at pause and quit, hours before the end in the order
// 3, 2, 4, 5, 6, 1, ...; slots already past or under 6 minutes ahead are skipped.
TEST_F(SpecialOfferManagerTest, TheReminderBeforeTheEndTakesTheFirstUsableHour) {
    // The platform is chosen before the notification service loads, so that the service starts up
    // as on Android.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::AndroidBridge::ResetForTesting();
    NotificationMain::Load();
    // Instance is checked only after a frame has run, which gives the loaded service its first
    // update.
    engine.RunFrame();
    ASSERT_TRUE(NotificationMain::Instance);
    // Makes the manager listen to the pause and quit events; without it the cases below would plan
    // nothing.
    SpecialOfferManager::SetupNotif();
    struct Case {
        const char* name;
        Type kind;
        double endInHours;
        bool onQuit;
        std::optional<int> id;
        double fireInHours;
    };
    // With 4 hours left, 3 hours before the end is 1 hour from now and is taken. With 2.5 left
    // that slot is past, so 2 hours before is used, 0.5 from now. With 1.05 left the only slot
    // ahead is 3 minutes away and is skipped, while 1.2 leaves 12 minutes and passes.
    const Case cases[] = {
        {"starter pack, 4 h left: 3 h before", Type::StarterPack, 4, false, 15, 1},
        {"gun offer, 2.5 h left: 3 h before is past, 2 h taken", Type::LimitedTimeOffer, 2.5, true, 16, 0.5},
        {"discount, 1.05 h left: only 1 h before, under 6 min", Type::DiamondDiscount, 1.05, false,
         std::nullopt, 0},
        {"discount, 1.2 h left: 1 h before", Type::DiamondDiscount, 1.2, false, 17, 0.2},
        {"extra cash has no reminder", Type::ExtraCash, 4, false, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationMain::Instance->RemoveAll(true);
        // This static list is kept apart from the scheduled notifications, so it has to be emptied
        // separately before a case.
        NotificationMain::HoursNotif.clear();
        SpecialOfferManager::SetActiveOffer(c.kind);
        container().currentOfferContentID = 2;
        // The end time is stored under content id 2, the id just made current; a different id
        // would leave the reminder without the right end.
        container().SetEndTime(2, DateTime::Now().AddHours(c.endInHours));
        if (c.onQuit) {
            AppStateEventDispatcher::WillQuit.Fire();
        } else {
            AppStateEventDispatcher::WillPause.Fire();
        }
        std::vector<engine::ScheduledNotification> scheduled = engine::NotificationPlugin::Scheduled();
        // The full-energy notification is planned at the same events and would spoil the count, so
        // it is taken out first.
        std::erase_if(scheduled, [](const engine::ScheduledNotification& n) {
            return n.id == NotificationMain::kFullEnergyId;
        });
        if (!c.id) {
            EXPECT_TRUE(scheduled.empty());
            continue;
        }
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled.front().id, *c.id);
        // The present is rounded to whole seconds before it becomes milliseconds, hence the
        // tolerance of 1000. For 1.2 hours left the expected distance is 0.2 x 3600 x 1000 =
        // 720000.
        EXPECT_NEAR(
            static_cast<double>(scheduled.front().millisToFire - DateTime::UtcNow().ToUnixSeconds() * 1000),
            c.fireInHours * 3600 * 1000, 1000);
    }
}

// The gun layout's texts, by slot; the old price is the price before
// the discount, in the store's currency, and absent without a discount.
TEST_F(SpecialOfferManagerTest, ThePopupTextsFollowTheRowsTemplate) {
    const auto row = [](int layout, int discount) {
        SpecialOffer offer;
        offer.offerNameID = "gun_offer_6";
        offer.offerDescrID = "gun_offer_6";
        // Together with a discount of 25 % this gives 7.5 / (1 - 0.25) = 10 as the price before
        // the discount.
        offer.offerPrice = 7.5f;
        offer.discountPercent = discount;
        offer.iapID = "not_in_the_store";
        offer.offerTemplateID = layout;
        offer.offerItems = std::vector<SpecialOffer::OfferItem>{{6, 1, true, 0, "gunName_6", false},
                                                                {3, 5000, false, 2, "item_gold", true},
                                                                {1, 50, false, 2, "item_diamonds", true}};
        return offer;
    };
    // The product id is unknown to the store, so the text is made from the number passed in; the
    // manager has to arrive at the same 10 by itself.
    const std::string oldPrice = ShopController::GetLocalizedPriceCurrency("not_in_the_store", 10.0f);
    struct Case {
        const char* name;
        SpecialOffer offer;
        std::size_t texts;
        std::size_t icons;
        std::string oldPriceText;  // slot 5
        int previewGun;
    };
    // The row has three items: the gun goes to the preview and the other two supply the two icons.
    // An unknown template gives empty lists and -1 for the gun.
    const Case cases[] = {
        {"a gun", row(0, 25), 8, 2, oldPrice, 6},
        {"no discount: no old price", row(0, 0), 8, 2, "", 6},
        {"an unknown template", row(7, 25), 0, 0, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PopupSpecialOfferEntries entries = SpecialOfferManager::PreparePopupOfferData(c.offer);
        // Must hold before the slots are read by index below.
        ASSERT_EQ(entries.popupTexts.size(), c.texts);
        EXPECT_EQ(entries.popupIcons.size(), c.icons);
        EXPECT_EQ(entries.previewGun, c.previewGun);
        // With an unknown template the lists are empty, and reading a slot would go out of bounds.
        if (c.texts == 0) continue;
        EXPECT_EQ(entries.buttonActive, std::vector<bool>{true});
        ASSERT_EQ(entries.buttonTexts.size(), 1u);
        EXPECT_EQ(entries.popupTexts[2]->text, " ");
        if (c.offer.offerTemplateID <= 2) {
            EXPECT_EQ(entries.popupTexts[3]->text, StringManager::Get("special_offer_only_now"));
            EXPECT_EQ(entries.popupTexts[4]->text,
                      StringManager::Get("special_offer_discount_percent",
                                         {std::to_string(c.offer.discountPercent)}));
            EXPECT_EQ(entries.popupTexts[5]->text,
                      c.oldPriceText.empty()
                          ? ""
                          : StringManager::Get("special_offer_old_price", {c.oldPriceText}));
        }
    }
    // Makes sure the compared text really contains the 10; two equal but wrong prices would
    // otherwise pass.
    EXPECT_NE(oldPrice.find("10"), std::string::npos) << oldPrice;
    SpecialOfferManager::offerStatus = OfferStatus::ExtendedActive;
    // In the last chance period slot 1 changes to its own text, although the row is the same as in
    // the first case.
    EXPECT_EQ(SpecialOfferManager::PreparePopupOfferData(row(0, 25)).popupTexts[1]->text,
              StringManager::Get("special_offer_last_chance"));
}

// A discount of 100 % or more would make the old price divide by zero or turn
// negative: the load keeps such rows without a discount and says so.
TEST_F(SpecialOfferManagerTest, DiscountsOutsideZeroToNinetyNineAreDroppedAtLoad) {
    const std::string header =
        "id\tname_text_id\tdescr_text_id\tiap_item_gun\tiap_items\tcost_currency\tcost_quant\tadvert_out\t"
        "is_free\toffer_discount\tiap_id\toffer_template_id";
    struct Case {
        int discount;
        int kept;
    };
    // 99 is the highest discount kept, where the divisor is still 0.01. At 100 it would be 0, and
    // at 150 it would be -0.5.
    const Case cases[] = {{25, 25}, {99, 99}, {0, 0}, {100, 0}, {150, 0}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discount);
        // The header is written twice and followed by one row; the parser is given 1 and 2, the
        // zero-based places of the second header line and of the data.
        const std::string text = header + "\n" + header + "\n1\ta\ta\t1\t3;1;0;gunName_3;0\t$\t4.99\t1\t0\t" +
                                 std::to_string(c.discount) + "\tspecialoffer1\t0";
        // Each case loads its row under id 1 again, so the row of the case before has to go.
        GameDataHolder::specialOffers.Clear();
        // Opened anew for each case and before the load, so a message from an earlier case cannot
        // count for this one.
        engine::LogCapture log;
        GameDataHolder::LoadSpecialOffers(TSVData::GetDataFromTSVText(text, 1, 2, "Raw/specialoffers"));
        EXPECT_EQ(GameDataHolder::specialOffers[1].discountPercent, c.kept);
        // A message is expected only when the value was changed: 0 stays 0 silently, while 100
        // becomes 0 and is reported.
        EXPECT_EQ(log.Contains("offer_discount"), c.kept != c.discount);
    }
}

}  // namespace
