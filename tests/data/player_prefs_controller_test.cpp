// Saving and loading the record: when requests are written, what a load
// builds, and what survives a kill.

#include "game/data/player_prefs_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "game/data/prefs_container_json.h"
#include "game/data/text_file.h"
#include "tests/data/prefs_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using engine::Prefs;
using Controller = PlayerPrefsController;

class PlayerPrefsControllerTest : public prefs_testing::SavedStateTest {
protected:
    // Runs frames of 0.1 s, counting the writes of "FullSnapShot" and the
    // unscaled time of the first.
    void RunWatchingWrites(float seconds) {
        for (float run = 0; run < seconds - 1e-4f; run += 0.1f) {
            engine.RunFrame(0.1f);
            if (!Prefs::HasKey(Controller::fullPrefsName)) continue;
            if (writes++ == 0) firstWriteAt = engine::Time::unscaledTime();
            Prefs::DeleteKey(Controller::fullPrefsName);
        }
    }
    static std::string StoredRecordText(const PrefsContainer& record) { return engine::ToJson(record); }
    // A player in the menu whose store is in `data`, with the load's own save
    // on disk (the writer thread has put it in place).
    PrefsContainer& LoadFreshOnDisk(const engine::testing::TempFolder& data) {
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        Prefs::Load();
        PlayerInMenu();
        PrefsContainer& record = LoadFresh();
        RunWatchingWrites(2);
        Prefs::WaitForWrites();
        return record;
    }

    int writes = 0;
    double firstWriteAt = -1;
};

TEST_F(PlayerPrefsControllerTest, ABurstOfChangesIsWrittenOnceAboutASecondAfterTheFirst) {
    PlayerInMenu();
    LoadFresh();
    Prefs::DeleteAll();
    engine.RunFrame(0.1f);
    const double firstChange = engine::Time::unscaledTime();
    for (int change = 1; change <= 10; ++change) {
        PlayerData::SetDailyHuntForceState(change);
        engine.RunFrame(0.09f);
    }
    RunWatchingWrites(3);
    EXPECT_EQ(writes, 1);
    EXPECT_NEAR(firstWriteAt - firstChange, 1.0, 0.15);
    EXPECT_FALSE(Controller::lateSave);
}

TEST_F(PlayerPrefsControllerTest, RefusedRequestsWriteNothingAndOnlyDeferredOnesAreWrittenLater) {
    struct Case {
        const char* name;
        GameStatus status;
        bool lock;
        TutorialStep step;
        bool writtenOnceAllowed;
    };
    const Case cases[] = {
        {"a mission runs", GameStatus::Ingame, false, TutorialStep::BuyFirstGun, true},
        {"under the save lock", GameStatus::Menu, true, TutorialStep::BuyFirstGun, true},
        {"before the first tutorial kill", GameStatus::Menu, false, TutorialStep::ShootAndKill, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInMenu();
        LoadFresh();
        RunWatchingWrites(2);  // the load's own request
        writes = 0;
        GameStatusHolder::gameStatus = c.status;
        Controller::saveLock = c.lock;
        TutorialManager::step = c.step;

        for (int i = 0; i < 5; ++i) PlayerData::SetDailyHuntForceState(i);
        EXPECT_FALSE(Controller::lateSave);
        RunWatchingWrites(3);
        EXPECT_EQ(writes, 0);

        // Saving allowed again: the post-game page clears the lock, the mission ends.
        GameStatusHolder::gameStatus = GameStatus::Menu;
        Controller::saveLock = false;
        RunWatchingWrites(3);
        EXPECT_EQ(writes, c.writtenOnceAllowed ? 1 : 0);
        Controller::changePending = false;
    }
}

TEST_F(PlayerPrefsControllerTest, AForcedRequestWritesAtOnceOrWaitsForTheLoad) {
    controller().Init();
    controller().LoadPrefsLocal(false);  // before the first tutorial kill: the load's requests are dropped
    PlayerInMenu();
    Controller::forceSave = true;
    PlayerData::SetDailyHuntForceState(1);
    EXPECT_FALSE(Prefs::HasKey(Controller::fullPrefsName));
    EXPECT_FALSE(Controller::forceSave);
    EXPECT_TRUE(Controller::lateSave);  // not dropped: the late save waits for the load
    RunWatchingWrites(3);
    EXPECT_EQ(writes, 0);
    Global::prefsLoaded = true;
    RunWatchingWrites(1.5f);
    EXPECT_EQ(writes, 1);

    Controller::forceSave = true;
    PlayerData::SetDailyHuntForceState(2);
    EXPECT_TRUE(Prefs::HasKey(Controller::fullPrefsName));
    EXPECT_FALSE(Controller::lateSave);
}

TEST_F(PlayerPrefsControllerTest, TheFullTextCarriesThePreviousTimestampAndTheSummaryTheNew) {
    PrefsContainer& record = LoadFresh();
    record.xp = 12;
    record.latestBossUnlockedID = 3;
    record.latestMissionUnlockedID = 31;
    record.timestamp = 1000;
    controller().QuickSavePrefs();
    const auto stored = engine::FromJson<PrefsContainer>(Prefs::GetString(Controller::fullPrefsName));
    EXPECT_EQ(stored.timestamp, 1000);
    EXPECT_GT(record.timestamp, 1'700'000'000);
    EXPECT_EQ(Prefs::GetString(Controller::shortPrefsName), "12;3;31;" + std::to_string(record.timestamp));
}

TEST_F(PlayerPrefsControllerTest, LoadBuildsTheStoredRecordOrFreshDefaults) {
    PrefsContainer stored;
    stored.xp = 777;
    stored.gold = 42;
    stored.dailyHuntLocked = 1;
    stored.dailyHuntLockReason = 1;
    stored.dailyHuntUnlockDate = "03/07/2021 14:05:09";
    struct Case {
        const char* name;
        bool present;
        std::string text;
        int xp;
        int gold;
        bool muted;
        bool textKept;  // under the backup key
    };
    const Case cases[] = {
        {"absent", false, "", 0, 500, false, false},
        {"empty", true, "", 0, 500, false, false},
        {"a stored record", true, engine::ToJson(stored), 777, 42, true, false},
        {"lacking the tables' members", true, R"({"xp":5})", 5, 0, true, false},
        {"a member of the wrong type", true, R"({"xp":"many","gold":12})", 0, 12, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_testing::ResetSavedStateStatics();
        int mutes = 0;
        SoundManager::muteSound.Add(*this, [&mutes] { ++mutes; });
        if (c.present) Prefs::SetString(Controller::fullPrefsName, c.text);
        const PrefsContainer& record = LoadFresh();
        EXPECT_EQ(record.xp, c.xp);
        EXPECT_EQ(record.gold, c.gold);
        EXPECT_EQ(mutes > 0, c.muted);
        EXPECT_EQ(record.dailyHuntLocked, 0);
        EXPECT_TRUE(record.bountiesData && record.padConfigurations && record.specialOfferContainer);
        EXPECT_TRUE(Global::prefsLoaded);
        EXPECT_EQ(Prefs::HasKey(Controller::unreadablePrefsName), c.textKept);
    }
}

// Members of the wrong type would be written back as defaults by the next save:
// the stored text is kept and logged first, and every member that reads stays.
TEST_F(PlayerPrefsControllerTest, ARecordWithMembersOfTheWrongTypeIsKeptBeforeAnyWrite) {
    const std::string stored = R"({"xp":9000,"gold":"lots","diamonds":33,"usableItems":[4,"x",6]})";
    const engine::testing::TempFolder data;
    (void)engine::Application::SetPersistentDataPath(data.path().string());
    Prefs::Load();
    Prefs::SetString(Controller::fullPrefsName, stored);
    engine::LogCapture log;
    engine::SetLogToStandardError(false);
    PlayerInMenu();
    const PrefsContainer& record = LoadFresh();
    engine::SetLogToStandardError(true);
    EXPECT_EQ(record.xp, 9000);
    EXPECT_EQ(record.diamonds, 33);
    EXPECT_EQ(record.usableItems, (std::vector<int>{4, 0, 6}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("2 member(s)")) << "the log counts the members";
    EXPECT_TRUE(log.Contains("$.usableItems[1]")) << "and names the first";

    prefs_testing::ResetSavedStateStatics();  // a kill right after the load: the kept text is on disk
    Prefs::Load();
    EXPECT_EQ(Prefs::GetString(Controller::unreadablePrefsName), stored);
    engine::Application::ResetForTesting();
}

// Lists of another length than the fresh record's broke every query that indexes
// them; numbers out of their ranges were taken as they were.
TEST_F(PlayerPrefsControllerTest, ALoadedRecordGetsItsShapesAndRangesBack) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const PrefsContainer&)> expect;
    };
    const Case cases[] = {
        {"no guns at all", R"({"ownedGuns":[],"gunStatus":[]})",
         [](const PrefsContainer& r) {
             EXPECT_EQ(PlayerData::GetOwnedGun(PrefsContainer::kGunGroups - 1), 0);
             EXPECT_EQ(PlayerData::GetGunStatus(PrefsContainer::kGunGroups - 1), GunStatus::NotOwned);
             EXPECT_EQ(r.gunStatus.size(), static_cast<std::size_t>(PrefsContainer::kGunGroups));
         }},
        {"lists too long and too short",
         R"({"usableItems":[1,2,3,4,5],"latestMissionsUnlocked":[3],"dailyMissionData":[]})",
         [](const PrefsContainer& r) {
             EXPECT_EQ(r.usableItems, (std::vector<int>{1, 2, 3}));
             EXPECT_EQ(r.latestMissionsUnlocked, (std::vector<int>{3, 0, 0, 0, 0}));
             EXPECT_EQ(r.dailyMissionData.size(), 2u);
             EXPECT_EQ(PlayerData::GetLastMissionsUnlocked(4), 0);
         }},
        {"balances at the integer minimum", R"({"gold":-2147483648,"diamonds":-1,"energy":-2147483648})",
         [](const PrefsContainer& r) {
             EXPECT_EQ(r.gold, 0);
             EXPECT_EQ(r.diamonds, 0);
             EXPECT_EQ(r.energy, 0);
         }},
        {"a gun level of -5 and a status of 99", R"({"ownedGuns":[-5,99,3],"gunStatus":[99,-1,2]})",
         [](const PrefsContainer& r) {
             EXPECT_EQ(r.ownedGuns[0], 0);
             EXPECT_EQ(r.ownedGuns[1], Gun::kMaximumUpgradeLevel + 1);
             EXPECT_EQ(r.ownedGuns[2], 3);
             EXPECT_EQ(r.gunStatus[0], GunStatus::Ready);
             EXPECT_EQ(r.gunStatus[1], GunStatus::NotOwned);
             EXPECT_EQ(r.gunStatus[2], GunStatus::FullyUpgraded);
         }},
        {"counters and progress out of range",
         R"({"totalShots":-3,"latestBossUnlockedID":500,"latestTier":-2,"bountiesData":{"Bounty1":{"progress":-7,"unlockState":-16735}}})",
         [](const PrefsContainer& r) {
             EXPECT_EQ(r.totalShots, 0);
             EXPECT_EQ(r.latestBossUnlockedID, PrefsContainer::kLastBoss);
             EXPECT_EQ(r.latestTier, 0);
             EXPECT_EQ(r.bountiesData->at("Bounty1").progress, 0);
             EXPECT_EQ(r.bountiesData->at("Bounty1").unlockState,
                       PrefsContainer::BountyState::kCompletedReported);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_testing::ResetSavedStateStatics();
        Prefs::SetString(Controller::fullPrefsName, c.text);
        engine::LogCapture log;
        engine::SetLogToStandardError(false);
        const PrefsContainer& record = LoadFresh();
        engine::SetLogToStandardError(true);
        c.expect(record);
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1) << "the changes are logged";
        EXPECT_FALSE(Prefs::HasKey(Controller::unreadablePrefsName)) << "well-typed values are not a damage";
    }
    // A record as the game writes it needs no mending.
    prefs_testing::ResetSavedStateStatics();
    const std::string fresh = engine::ToJson(LoadFresh());
    prefs_testing::ResetSavedStateStatics();
    Prefs::SetString(Controller::fullPrefsName, fresh);
    engine::LogCapture log;
    (void)LoadFresh();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(PlayerPrefsControllerTest, ADailyHuntLockOfReasonOneIsLiftedAtLoadAndOthersStay) {
    struct Case {
        const char* name;
        int reason;
        int locked;
        const char* date;
    };
    const Case cases[] = {{"reason 1", 1, 0, ""}, {"reason 2", 2, 1, "03/07/2021 14:05:09"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_testing::ResetSavedStateStatics();
        PrefsContainer stored;
        stored.dailyHuntLocked = 1;
        stored.dailyHuntLockReason = c.reason;
        stored.dailyHuntUnlockDate = "03/07/2021 14:05:09";
        Prefs::SetString(Controller::fullPrefsName, engine::ToJson(stored));
        const PrefsContainer& record = LoadFresh();
        EXPECT_EQ(record.dailyHuntLocked, c.locked);
        EXPECT_EQ(record.dailyHuntUnlockDate, c.date);
    }
}

TEST_F(PlayerPrefsControllerTest, AnUnreadableRecordIsKeptAndLoggedBeforeStartingFresh) {
    const std::string damaged = R"({"xp":9000,"gold":12)";  // cut short
    Prefs::SetString(Controller::fullPrefsName, damaged);
    int mutes = 0;
    SoundManager::muteSound.Add(*this, [&mutes] { ++mutes; });
    engine::LogCapture log;
    PlayerInMenu();
    const PrefsContainer& record = LoadFresh();
    EXPECT_EQ(record.xp, 0);
    EXPECT_EQ(record.gold, 500);
    EXPECT_EQ(mutes, 1);
    EXPECT_EQ(Prefs::GetString(Controller::unreadablePrefsName), damaged);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    // The fresh record's writes never touch the kept text, nor does a second bad load.
    controller().QuickSavePrefs();
    Prefs::SetString(Controller::fullPrefsName, "[]");
    controller().LoadPrefsLocal(true);
    EXPECT_EQ(Prefs::GetString(Controller::unreadablePrefsName), damaged);

    // The fresh record puts the player back into the tutorial, whose start wipes the store.
    Prefs::SetString("bossCompleted", "7");
    Controller::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey(Controller::fullPrefsName));
    EXPECT_FALSE(Prefs::HasKey("bossCompleted"));
    EXPECT_EQ(Prefs::GetString(Controller::unreadablePrefsName), damaged);
}

TEST_F(PlayerPrefsControllerTest, TheStartUpFallBackKeepsChangesMadeMeanwhile) {
    PrefsContainer stored;
    stored.xp = 100;
    Prefs::SetString(Controller::fullPrefsName, engine::ToJson(stored));
    controller().Init();
    controller().LoadPrefsLocal(false);
    PlayerData::prefs().xp = 150;  // a reward earned during the 12 s wait
    controller().AuthenticationFailed("offline");
    EXPECT_EQ(PlayerData::prefs().xp, 150);
    EXPECT_TRUE(Global::prefsLoaded);
    controller().LoadPrefsLate(true);  // the 12 s wait after a failed sign-in
    EXPECT_EQ(PlayerData::prefs().xp, 150);
}

TEST_F(PlayerPrefsControllerTest, LoadGameDataRestoresTheGunOnlyAfterTheFirstPurchase) {
    struct Case {
        const char* name;
        TutorialStep step;
        int gun;
    };
    const Case cases[] = {{"gun bought", static_cast<TutorialStep>(101), 47},
                          {"not yet", TutorialStep::BuyFirstGun, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialManager::step = c.step;
        PrefsContainer& record = LoadFresh();
        record.lastEquippedGunID = 47;
        record.latestTier = 5;
        Controller::LoadGameData();
        EXPECT_EQ(record.selectedGunID, c.gun);
        EXPECT_EQ(record.equippedGunID, c.gun);
        EXPECT_EQ(PlayerData::latestPlayedTier, 5);
    }
}

TEST_F(PlayerPrefsControllerTest, ARequestCutOffByDeactivationIsWrittenOnceActiveAgain) {
    PlayerInMenu();
    LoadFresh();
    RunWatchingWrites(2);
    writes = 0;
    PlayerData::SetDailyHuntForceState(2);
    controller().gameObject().SetActive(false);  // stops the late save
    RunWatchingWrites(2);
    EXPECT_EQ(writes, 0);
    controller().gameObject().SetActive(true);
    RunWatchingWrites(2);
    EXPECT_EQ(writes, 1);
    PlayerData::SetDailyHuntForceState(3);  // requests are not swallowed by a stale pending flag
    RunWatchingWrites(2);
    EXPECT_EQ(writes, 2);
}

// The process dies between two frames, some time after a change: the store on
// disk is what the next start reads. At most the last second may be lost.
TEST_F(PlayerPrefsControllerTest, AKillBetweenFramesLosesAtMostTheLastSecond) {
    struct Case {
        const char* name;
        float secondsBeforeKill;
        bool directWrite;  // a purchase or a mission's end writes at once
        bool pausedBeforeKill;
        int xpAfterRestart;
    };
    const Case cases[] = {
        {"killed while the merged save waits", 0.5f, false, false, 100},
        {"killed after the merged save", 1.3f, false, false, 150},
        {"killed right after a direct write", 0.0f, true, false, 150},
        {"paused, then killed", 0.5f, false, true, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::testing::TempFolder data;
        prefs_testing::ResetSavedStateStatics();
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        Prefs::Load();
        PlayerInMenu();
        PrefsContainer& record = LoadFresh();
        RunWatchingWrites(2);  // the load's own request
        record.xp = 100;
        controller().QuickSavePrefs();  // the earlier progress

        PlayerData::SetDailyHuntForceState(4);
        record.xp = 150;
        if (c.directWrite) controller().QuickSavePrefs();
        for (float run = 0; run < c.secondsBeforeKill - 1e-4f; run += 0.1f) engine.RunFrame(0.1f);
        if (c.pausedBeforeKill) engine.Pause(true);

        prefs_testing::ResetSavedStateStatics();  // the kill: only the file is left
        Prefs::Load();
        const PrefsContainer& restarted = LoadFresh();
        EXPECT_EQ(restarted.xp, c.xpAfterRestart);
        EXPECT_EQ(restarted.dailyHuntForceState, c.xpAfterRestart == 150 ? 4 : 0);
        if (c.pausedBeforeKill) engine.Pause(false);
        engine::Application::ResetForTesting();
    }
}

// A full disk: the write fails, is logged once, and is tried again until it lands.
TEST_F(PlayerPrefsControllerTest, AFailedFlushKeepsTheRecordDirtyUntilAWriteLands) {
    const engine::testing::TempFolder data;
    PrefsContainer& record = LoadFreshOnDisk(data);
    const std::filesystem::path blocker = data.path() / "prefs.json.tmp";
    std::filesystem::create_directory(blocker);  // the write of the temporary file fails

    engine::LogCapture log;
    engine::SetLogToStandardError(false);
    record.xp = 321;
    PlayerData::SetDailyHuntForceState(5);
    // Each frame waits for the writer thread, as a slow frame would.
    const auto runFrames = [this](int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.RunFrame(0.1f);
            Prefs::WaitForWrites();
        }
    };
    runFrames(40);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(Controller::changePending || Controller::lateSave);

    std::filesystem::remove(blocker);
    runFrames(25);
    engine::SetLogToStandardError(true);
    prefs_testing::ResetSavedStateStatics();  // a kill: only the file is left
    Prefs::Load();
    EXPECT_EQ(LoadFresh().xp, 321);
    engine::Application::ResetForTesting();
}

TEST_F(PlayerPrefsControllerTest, QuittingWritesWhatIsPendingAndLaterRequestsDoNothing) {
    PlayerInMenu();
    LoadFresh();
    Prefs::DeleteAll();
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    PlayerData::SetDailyHuntForceState(6);  // deferred by the mission
    const int flushes = Prefs::SaveCount();
    engine.Quit();
    ASSERT_TRUE(Prefs::HasKey(Controller::fullPrefsName));
    EXPECT_EQ(
        engine::FromJson<PrefsContainer>(Prefs::GetString(Controller::fullPrefsName)).dailyHuntForceState, 6);
    EXPECT_GT(Prefs::SaveCount(), flushes);
    EXPECT_NO_THROW(PlayerData::Save());
}

// On the slowest disk (nothing is in place until someone waits) a save is
// told only once its record is on disk: the line waits for the next frame,
// which waits for the write; a caller that must not go on waits at once; and
// a write that fails is never told and is tried again until one lands, by a
// background merge that is told with the next save that has a reason.
TEST_F(PlayerPrefsControllerTest, ASaveIsToldOnlyOnceItsRecordIsOnDisk) {
    const engine::testing::TempFolder data;
    PrefsContainer& record = LoadFreshOnDisk(data);
    const std::filesystem::path file = data.path() / Prefs::kFileName;
    const auto recordOnDisk = [&file] {
        const auto store = nlohmann::json::parse(ReadTextFile(file));
        return engine::FromJson<PrefsContainer>(store["FullSnapShot"]["value"].get<std::string>());
    };
    const auto toldLines = [](const engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.text.find("the record is saved") != std::string::npos) lines.push_back(entry.text);
        return lines;
    };
    engine::LogCapture log;
    engine::SetLogToStandardError(false);
    Prefs::HoldWritesForTesting(true);

    record.xp = 200;
    controller().QuickSavePrefs("a reward");
    record.xp = 210;
    const engine::SaveTicket second = controller().QuickSavePrefs("a claim");
    EXPECT_EQ(Prefs::StateOf(second), engine::SaveState::pending);
    EXPECT_TRUE(toldLines(log).empty()) << "told before the disk holds it";
    EXPECT_NE(recordOnDisk().xp, 210);
    engine.RunFrame(0.1f);
    // The load's own merge was written before these, untold until now.
    EXPECT_EQ(toldLines(log),
              std::vector<std::string>{"[PlayerPrefsController] the record is saved: a reward, a "
                                       "claim (and 1 background merge since the last line)"});
    EXPECT_EQ(recordOnDisk().xp, 210);

    record.xp = 220;
    EXPECT_TRUE(Controller::WaitUntilSaved(controller().QuickSavePrefs("the launch")));
    EXPECT_EQ(toldLines(log).back(), "[PlayerPrefsController] the record is saved: the launch");
    EXPECT_EQ(recordOnDisk().xp, 220);

    const std::filesystem::path blocker = data.path() / "prefs.json.tmp";
    std::filesystem::create_directory(blocker);
    record.xp = 230;
    EXPECT_FALSE(Controller::WaitUntilSaved(controller().QuickSavePrefs("a doomed write")));
    EXPECT_EQ(toldLines(log).size(), 2u) << "a failed write was told";
    EXPECT_TRUE(Controller::changePending);
    std::filesystem::remove(blocker);
    for (int frame = 0; frame < 15; ++frame) engine.RunFrame(0.1f);
    EXPECT_EQ(recordOnDisk().xp, 230) << "the background merge wrote it";
    EXPECT_EQ(toldLines(log).size(), 2u) << "a background merge alone is not told";
    record.xp = 240;
    EXPECT_TRUE(Controller::WaitUntilSaved(controller().QuickSavePrefs("the next claim")));
    EXPECT_EQ(toldLines(log).back(),
              "[PlayerPrefsController] the record is saved: the next claim (and 1 background merge since the "
              "last line)");
    EXPECT_EQ(recordOnDisk().xp, 240);

    Prefs::HoldWritesForTesting(false);
    engine::SetLogToStandardError(true);
    engine::Application::ResetForTesting();
}

}  // namespace
