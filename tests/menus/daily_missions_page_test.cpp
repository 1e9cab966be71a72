// The daily missions page on the shipped menu scene: the holders' cards show
// and claim the saved missions themselves, the video and offer-wall cards
// follow the connection and the video's readiness, the play-time card ticks
// with the clock while the page is shown, and the page's tutorial popup
// comes once.

#include "game/economy/daily_missions_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/text_mesh.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_parameters.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/daily_mission.h"
#include "game/economy/daily_mission_manager.h"
#include "game/economy/playtime_timer.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button.h"
#include "tests/ads/ads_test_support.h"
#include "tests/menus/menu_scene_support.h"

namespace {

using Vexmo::Connectivity::Internal::ConnectivityBase;
using Type = DailyMission::DailyMissionType;

// Each test seeds saved missions into the prefs, opens the page through the menu, and then reads
// the cards' drawn text and claim buttons. A mission goes in through Save before OpenPage, because
// a card picks up its holder's mission when the page is shown. Text and Clickable look at the
// finished state, so a test settles the animations before it trusts them.
class DailyMissionsPageTest : public menutest::MenuScene {
protected:
    DailyMissionsPageTest() {
        StartedUp();
        // The calendar tests raise this flag to have the menu entry open the daily reward; lowered
        // here, it keeps that popup out of the way of the missions page.
        Global::firstTime = false;
    }

    // A holder's saved mission made from a table row, with its goal and progress.
    static DailyMissionData& Save(int holder, int row, int goal, float progress) {
        // The row is copied, so the goal and progress set below stay out of the shared table that
        // other tests look up. The row number must exist, since the result of Find is dereferenced
        // directly.
        DailyMissionData mission = *GameDataHolder::dailyMissions.Find(row);
        mission.targetQuantity = goal;
        mission.progress = progress;
        auto& holders = PlayerData::prefs().dailyMissionData;
        // Both holder indexes, 0 and 1, must be valid whichever is saved first; a list that is
        // already long enough is left as it is.
        if (holders.size() < 2) holders.resize(2);
        holders[static_cast<std::size_t>(holder)] = mission;
        // The stored mission is returned, not the local copy, so a caller can go on changing it,
        // as the reward test does with its reward id and quantity.
        return *holders[static_cast<std::size_t>(holder)];
    }
    // Looks the mission up again on each call, so a test sees what the game has written since. The
    // holder must already have a mission.
    static DailyMissionData& Saved(int holder) {
        return *PlayerData::prefs().dailyMissionData[static_cast<std::size_t>(holder)];
    }

    // A failed ASSERT in here ends only this helper: the failure is recorded, but the calling test
    // runs on.
    void OpenPage() {
        menu->OpenDailyMissionsPage();
        Settle();
        ASSERT_EQ(Global::ActivePage(), Global::MenuPages::DailyMissions);
    }
    // Settles before checking, because the page switches off at the end of the transition. The
    // tests rely on it being really off, so that the next OpenPage counts as a new visit.
    void LeavePage() {
        menu->OpenMainMenuPage();
        Settle();
        ASSERT_FALSE(DailyMissionsPage::instance->gameObject().activeSelf());
    }

    // The holder number counts only for Type::Other, which has one card per holder:
    // Card(Type::Other, 1) is the second holder's card, while Card(Type::WatchMovie) ignores the
    // number and takes the first match.
    [[nodiscard]] static DailyMission& Card(Type type, int holder = 0) {
        for (const auto& ref : DailyMissionsPage::instance->dailyMissions) {
            DailyMission& card = *ref;
            if (card.missionType == type && (type != Type::Other || card.missionHolderNo == holder))
                return card;
        }
        // A reference has to be returned, so after recording the failure the first card stands in;
        // further mismatches in the same test may then come from that wrong card.
        ADD_FAILURE() << "no such card";
        return *DailyMissionsPage::instance->dailyMissions.front();
    }
    static std::string Text(const engine::Ref<StringLabel>& label) { return label->display->text; }
    static std::string Text(const engine::Ref<StringIconLabel>& label) { return label->display->text; }
    static std::string ButtonLabel(DailyMission& card) { return Text(card.claimBtn->btnText); }
    static bool Clickable(DailyMission& card) { return card.claimBtn->script->btnEnabled; }
};

TEST_F(DailyMissionsPageTest, TheHoldersCardsShowTheSavedMissionsAndTheirStates) {
    Save(0, DailyMissionManager::KILL_DINO, 5, 2);
    // Saved at 0 of 1, so the progress of 1 and the active button seen below can only have been
    // set by the game, not by this setup.
    Save(1, DailyMissionManager::LUCKY, 1, 0);
    Enter();
    EXPECT_FALSE(DailyMissionsPage::instance->gameObject().activeSelf()) << "off until its page shows";
    OpenPage();
    ASSERT_TRUE(DailyMissionsPage::instance->gameObject().activeSelf());

    DailyMission& kill = Card(Type::Other, 0);
    EXPECT_EQ(Text(kill.requirementsTextMesh), "Kill 5 animals");
    EXPECT_EQ(Text(kill.progressTextMesh), "Progress: 2");
    // Only the amount is searched for, which leaves the wording and icon around it free to change.
    EXPECT_NE(Text(kill.rewardTextMesh).find("500"), std::string::npos) << Text(kill.rewardTextMesh);
    EXPECT_EQ(ButtonLabel(kill), "Claim");
    EXPECT_FALSE(Clickable(kill)) << "2 of 5";

    DailyMission& lucky = Card(Type::Other, 1);
    EXPECT_EQ(Text(lucky.requirementsTextMesh), "Lucky day: a gift for you") << "a name without the goal";
    EXPECT_TRUE(Clickable(lucky)) << "the lucky mission is claimable at once";
    EXPECT_FLOAT_EQ(Saved(1).progress, 1) << "the card's change is the saved change";
}

TEST_F(DailyMissionsPageTest, AClaimPaysOnceOnlyWhenCompleteAndStaysClaimedOnTheNextVisit) {
    Save(0, DailyMissionManager::KILL_DINO, 5, 2);  // gold 500, not complete
    Save(1, DailyMissionManager::LUCKY, 1, 0);      // diamonds 2
    const int gold = PlayerData::gold();
    const int diamonds = PlayerData::diamonds();
    Enter();
    OpenPage();

    // Calling the method directly goes past the disabled button, so this shows that the claim
    // itself checks for completion: 2 of 5 must pay nothing.
    Card(Type::Other, 0).ClaimMission();
    EXPECT_FALSE(Saved(0).claimed) << "a claim before completion does nothing";
    Card(Type::WatchMovie).ClaimMission();
    Card(Type::Offerwall).ClaimMission();
    EXPECT_EQ(PlayerData::diamonds(), diamonds) << "the other cards have no claim";

    // Both claims happen before another frame runs, so the second has to be refused by the state
    // the first one left, not by a later animation. The gain must be 2 diamonds, not 4.
    Card(Type::Other, 1).ClaimMission();
    Card(Type::Other, 1).ClaimMission();
    Settle();
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 2) << "paid once";
    EXPECT_TRUE(Saved(1).claimed);
    EXPECT_EQ(ButtonLabel(Card(Type::Other, 1)), "Completed");

    // The goal is reached in the saved data behind the open card's back; leaving and opening again
    // makes the card read it afresh.
    Saved(0).progress = 5;
    LeavePage();
    OpenPage();
    EXPECT_FALSE(Clickable(Card(Type::Other, 1))) << "a claimed mission stays disabled";
    EXPECT_EQ(ButtonLabel(Card(Type::Other, 1)), "Completed");
    EXPECT_TRUE(Clickable(Card(Type::Other, 0))) << "completed since the last visit";
    Card(Type::Other, 0).ClaimMission();
    Settle();
    EXPECT_EQ(PlayerData::gold(), gold + 500);
}

// A claim marks the mission claimed: every reward id the economy pays must be
// paid by it, energy (7) included.
TEST_F(DailyMissionsPageTest, AClaimPaysEveryKindOfReward) {
    struct Case {
        const char* name;
        int rewardId;
        // A pointer to member lets one loop body read whichever balance the case names.
        int PrefsContainer::*balance;
    };
    const Case cases[] = {{"diamonds", 1, &PrefsContainer::diamonds},
                          {"gold", 3, &PrefsContainer::gold},
                          {"energy", 7, &PrefsContainer::energy}};
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().energy = 1;
        // A fresh mission replaces the one claimed in the previous pass; without it the next claim
        // would be refused as already made. The lucky row is used because it becomes claimable
        // without any play, and its reward is overridden on the saved copy alone.
        DailyMissionData& mission = Save(1, DailyMissionManager::LUCKY, 1, 0);
        mission.rewardId = c.rewardId;
        mission.rewardQuantity = 3;
        OpenPage();
        // Read after the page has opened, so that only the claim lies between the two readings.
        const int before = PlayerData::prefs().*c.balance;
        Card(Type::Other, 1).ClaimMission();
        Settle();
        EXPECT_TRUE(Saved(1).claimed);
        EXPECT_EQ(PlayerData::prefs().*c.balance, before + 3);
        LeavePage();
    }
}

TEST_F(DailyMissionsPageTest, TheVideoAndOfferWallCardsFollowTheConnectionAndTheVideo) {
    Enter();
    OpenPage();
    DailyMission& video = Card(Type::WatchMovie);
    DailyMission& wall = Card(Type::Offerwall);
    // The expected amount comes from the card's own table row, so a change of the reward in the
    // data does not break the test.
    const DailyMissionData& row = *GameDataHolder::dailyMissions.Find(video.currentDailyMissionNo);
    EXPECT_NE(Text(video.rewardTextMesh).find(std::to_string(row.rewardQuantity)), std::string::npos)
        << "the video card shows what it pays: " << Text(video.rewardTextMesh);

    // The video card needs both the connection and a loaded video, the offer wall only the
    // connection. The offline case therefore has a video ready, and the middle case expects the
    // wall on while the video card is off.
    struct Case {
        const char* name;
        bool online;
        bool videoReady;
        bool videoOn;
    };
    const Case cases[] = {{"offline", false, true, false},
                          {"online without a video", true, false, false},
                          {"online with a video", true, true, true}};
    // A manager over a recording back end, on a device whose connection the cases set.
    auto setter = std::make_shared<ads_testing::RecordingAdSetter>();
    AdManager::Instance()->UseAdSetterForTesting(setter);
    // This stays true in every case, offline included; what differs between the cases is the value
    // the network event carries.
    AdParameters::current.isConnected = [] { return true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the event fires, because the cards work out their state while handling it.
        setter->rewardedVideoLoaded = c.videoReady;
        ConnectivityBase::onNetworkStateChangeEvent.Fire(c.online);
        EXPECT_EQ(Clickable(video), c.videoOn);
        EXPECT_EQ(Text(video.progressTextMesh), c.videoOn ? "Available" : "Not available");
        EXPECT_EQ(Clickable(wall), c.online);
        EXPECT_EQ(Text(wall.progressTextMesh), c.online ? "Available" : "Not available");
    }

    const int diamonds = PlayerData::diamonds();
    // The last case left the card online with a video ready, so a missing listener is the only
    // thing that can keep the payment back here.
    video.WatchMovieAction();
    EXPECT_EQ(PlayerData::diamonds(), diamonds) << "no advertising service listens: nothing is paid";
    std::function<void()> granted;
    // The listener keeps the reward callback instead of running it, so the test decides when the
    // video counts as watched.
    DailyMission::ShowAdVideo.Add(*this,
                                  [&granted](std::function<void()> reward) { granted = std::move(reward); });
    video.WatchMovieAction();
    ASSERT_TRUE(static_cast<bool>(granted));
    granted();
    Settle();
    // The check after this one counts diamonds, which means something only while the row's reward
    // id is 1.
    ASSERT_EQ(row.rewardId, 1) << "the shipped video row pays diamonds";
    EXPECT_EQ(PlayerData::diamonds(), diamonds + row.rewardQuantity) << "the video pays its own row";
    // The event is static and outlives the test, while the listener refers to the local granted;
    // left in place, it would write to a dead variable on the next request.
    DailyMission::ShowAdVideo.Remove(*this);
}

TEST_F(DailyMissionsPageTest, ThePlayTimeCardTicksWhileThePageIsShown) {
    Save(0, DailyMissionManager::PLAY_FOR, 10, 3);
    Save(1, DailyMissionManager::KILL_DINO, 5, 0);
    Enter();
    OpenPage();
    DailyMission& card = Card(Type::Other, 0);
    EXPECT_EQ(Text(card.progressTextMesh), "Played: 3 min");
    EXPECT_FALSE(Clickable(card));

    Saved(0).progress = 7;
    // Fired by hand in place of the running clock. The card takes the new value from the saved
    // mission on the tick, so the progress has to be written first.
    PlaytimeTimer::Instance().tickAction.Fire();
    EXPECT_EQ(Text(card.progressTextMesh), "Played: 7 min");
    Saved(0).progress = 10;
    PlaytimeTimer::Instance().tickAction.Fire();
    EXPECT_TRUE(Clickable(card)) << "active the moment the goal is reached";

    // Lowering the progress exposes a card that still listens: it would show 4 min, while one that
    // left the tick at 10 of 10 keeps its text.
    Saved(0).progress = 4;
    PlaytimeTimer::Instance().tickAction.Fire();
    EXPECT_EQ(Text(card.progressTextMesh), "Played: 10 min") << "off the tick once complete";

    Saved(0).progress = 4;
    OpenPage();
    LeavePage();
    // The saved progress is 4 again, so a tick that still reached the card would replace the 10 in
    // its text.
    PlaytimeTimer::Instance().tickAction.Fire();
    EXPECT_EQ(Text(card.progressTextMesh), "Played: 10 min") << "a hidden page does not tick";
}

TEST_F(DailyMissionsPageTest, TheTutorialPopupComesOnceAfterTheSlidesAndItsCloseEndsTheStep) {
    Enter();
    menu->OpenShopGoldPage();  // from a shop the page slides in
    Settle();
    // Set only now, after the shop page has settled, so the opening on the next line is the one
    // that meets this step.
    TutorialManager::dailyMissionStep = DailyMissionTutStep::GoToDailyMissionPage;
    menu->OpenDailyMissionsPage();
    // No Settle comes before this, so the slide is still running and its count is held; the popup
    // has to wait for that count.
    ASSERT_GT(Global::animationCounter(), 0);
    EXPECT_FALSE(PopupHelper::lastInfoPopup.has_value()) << "not while the page slides in";
    Settle();
    ASSERT_TRUE(PopupHelper::lastInfoPopup.has_value());
    EXPECT_EQ(PopupHelper::lastInfoPopup->descriptionID, "tutorial_25");
    EXPECT_EQ(PopupHelper::lastInfoPopup->buttonTextID, "button_ok");

    PopupHelper::ClosePopup();
    Settle();
    EXPECT_EQ(TutorialManager::dailyMissionStep, DailyMissionTutStep::DailyMissionTutorialCompleted);
    EXPECT_TRUE(TutorialManager::IsEventCompleted(TutorialEvent::DailyMissionTut));

    // The record of the last popup stays after it closes, so it is cleared here; otherwise the
    // check below would find the old one.
    PopupHelper::lastInfoPopup.reset();
    LeavePage();
    OpenPage();
    EXPECT_FALSE(PopupHelper::lastInfoPopup.has_value()) << "a later visit shows no popup";
}

// What the page and the calendar look up in the shipped pack.
// The tutorial's popup over another popup: the one it replaces closes as it
// opens, and that close must not end the tutorial step; only the tutorial
// popup's own close does.
TEST_F(DailyMissionsPageTest, TheTutorialPopupOverAnotherEndsTheStepOnlyWithItsOwnClose) {
    Enter();
    Settle();
    // Stands in as the popup to be replaced; its null callbacks leave nothing of its own that
    // could move the tutorial.
    PopupHelper::CreateInfoPopup("", "tutorial_14", "button_ok", nullptr, nullptr);
    Settle();
    ASSERT_TRUE(PopupHelper::AnyPopupIsActive());
    TutorialManager::dailyMissionStep = DailyMissionTutStep::GoToDailyMissionPage;
    ASSERT_TRUE(DailyMissionsPage::instance);
    DailyMissionsPage::instance->ShowTutorialPopup();
    // Lets the replaced popup's close play to its end, so a step wrongly tied to that close would
    // already have changed.
    Settle();
    ASSERT_TRUE(PopupHelper::lastInfoPopup.has_value());
    EXPECT_EQ(PopupHelper::lastInfoPopup->descriptionID, "tutorial_25");
    EXPECT_NE(TutorialManager::dailyMissionStep, DailyMissionTutStep::DailyMissionTutorialCompleted)
        << "the replaced popup's close is not the tutorial's";

    PopupHelper::ClosePopup();
    Settle();
    EXPECT_EQ(TutorialManager::dailyMissionStep, DailyMissionTutStep::DailyMissionTutorialCompleted);
}

TEST_F(DailyMissionsPageTest, ThePackHoldsTheRowsAndTextsThePageAndTheCalendarRead) {
    Enter();
    for (const char* id :
         {"daily_reward_day_x", "dailyMissionCompleted", "other_available", "other_not_available",
          "button_watch_video", "button_watch", "button_claim", "tutorial_25", "button_ok"})
        EXPECT_TRUE(StringManager::Has(id)) << id;
    // An empty table would let the loop below pass without checking anything.
    ASSERT_GT(GameDataHolder::dailyMissions.Count(), 0);
    for (const auto& [key, row] : GameDataHolder::dailyMissions) {
        SCOPED_TRACE("daily mission " + std::to_string(key));
        // Text ids are built from a prefix and the row's number, so a row with nameTextNo 3 needs
        // dailyMissionDescription_3. The reward text is keyed by the icon tag of the reward id
        // instead.
        EXPECT_TRUE(StringManager::Has("dailyMissionDescription_" + std::to_string(row.nameTextNo)));
        EXPECT_TRUE(StringManager::Has("dailyMissionProgress_" + std::to_string(row.progressTextNo)));
        EXPECT_TRUE(StringManager::Has("dailyMissionRewards_" +
                                       TextIconManager::GetDescriptionIconTag(row.rewardId)));
    }
    ASSERT_TRUE(DailyMissionsPage::instance);
    for (const auto& card : DailyMissionsPage::instance->dailyMissions) {
        // A random card has no row of its own to look up, so only the fixed ones are checked.
        if (card->isRandom) continue;
        EXPECT_NE(GameDataHolder::dailyMissions.Find(card->currentDailyMissionNo), nullptr)
            << "the row of a fixed card";
    }
    for (const auto& [id, day] : GameDataHolder::dailyItems) {
        SCOPED_TRACE("daily reward " + std::to_string(id));
        EXPECT_GE(day.rewardID2, 4) << "the second reward is a usable item";
        EXPECT_LE(day.rewardID2, 6);
        EXPECT_GT(day.rewardQuant1, 0);
    }
}

}  // namespace
