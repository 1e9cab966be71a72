/*
 * Checks that preference calls reach the local store whatever the cloud answer is, and that
 * messages from the native side turn into flags, saved values and events. The tests send text
 * messages to a component on a named object, then read the results from engine::Prefs, from the
 * static flags or from listeners they added. Those flags, events and preferences are static and
 * shared by the tests, so the fixture resets them around each one.
 */
#include "game/data/distributed_prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/global.h"
#include "game/data/i_cloud_events.h"

namespace {

class DistributedPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStatics(); }
    void TearDown() override { ResetStatics(); }
    // Runs before and after each test, while the engine member is alive. Clearing the events also
    // drops listeners that capture a test's local variables by reference, which must not be raised
    // once that test is over.
    static void ResetStatics() {
        DistributedPrefs::useDistributedStorage = false;
        iCloudEvents::storageChangedExternallyEvent.Clear();
        iCloudEvents::changedKeysEvent.Clear();
        iCloudEvents::useICloudResponse.Clear();
        Global::ResetForTesting();
        engine::Prefs::ResetForTesting();
    }
    // The native side reaches the component by name, as it would on a device.
    engine::GameObject& MakeReceiver() {
        engine::GameObject& host = engine::GameObject::Create("iCloudEvents");
        host.AddComponent<iCloudEvents>();
        return host;
    }

    engine::Engine engine;
};

TEST_F(DistributedPrefsTest, EveryOperationActsOnTheLocalStore) {
    DistributedPrefs::SetString("name", "hunter");
    DistributedPrefs::SetInt("count", 7);
    DistributedPrefs::SetFloat("ratio", 0.25F);
    EXPECT_EQ(engine::Prefs::GetString("name"), "hunter");
    EXPECT_EQ(DistributedPrefs::GetString("name", "x"), "hunter");
    EXPECT_EQ(DistributedPrefs::GetInt("count", -1), 7);
    EXPECT_FLOAT_EQ(DistributedPrefs::GetFloat("ratio", -1), 0.25F);
    // An absent key gives back the caller's default, so -1 here can't be mistaken for a stored
    // value.
    EXPECT_EQ(DistributedPrefs::GetInt("absent", -1), -1);

    DistributedPrefs::DeleteKey("count");
    EXPECT_FALSE(engine::Prefs::HasKey("count"));
    EXPECT_TRUE(DistributedPrefs::HasKey("name"));

    // This key is written past DistributedPrefs on purpose: DeleteAll must empty the whole local
    // store, not just the keys written through the wrapper.
    engine::Prefs::SetString("local only", "x");
    DistributedPrefs::DeleteAll();
    EXPECT_FALSE(engine::Prefs::HasKey("name"));
    EXPECT_FALSE(engine::Prefs::HasKey("local only"));

    // Compared as a difference, so the check doesn't depend on how many saves came before.
    const int flushesBefore = engine::Prefs::SaveCount();
    DistributedPrefs::Save();
    EXPECT_EQ(engine::Prefs::SaveCount(), flushesBefore + 1);
}

// With no cloud store on this platform, a "1" answer must not send writes into
// the inert binding, where they would be dropped and never flushed.
TEST_F(DistributedPrefsTest, ACloudAnswerStillKeepsWritesInTheLocalStore) {
    MakeReceiver().SendMessage("UseICloudResponse", std::string("1"));
    // Asserted because the writes below prove something only while the cloud flag is on.
    ASSERT_TRUE(DistributedPrefs::useDistributedStorage);
    EXPECT_EQ(engine::Prefs::GetInt("iCloudEnabled"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("iCloudReady"), 1);
    EXPECT_TRUE(Global::iCloudClosed);

    DistributedPrefs::SetInt("EnergySpent", 12);
    EXPECT_EQ(DistributedPrefs::GetInt("EnergySpent", -1), 12);
    EXPECT_EQ(engine::Prefs::GetInt("EnergySpent", -1), 12);
}

TEST_F(DistributedPrefsTest, AnyOtherAnswerTurnsTheCloudOffAndMarksTheChoiceMade) {
    // Starts from true, so that the false expected below can only come from the answer.
    DistributedPrefs::useDistributedStorage = true;
    std::vector<bool> responses;
    iCloudEvents::useICloudResponse.Add(responses, [&responses](bool on) { responses.push_back(on); });

    MakeReceiver().SendMessage("UseICloudResponse", std::string("0"));

    EXPECT_FALSE(DistributedPrefs::useDistributedStorage);
    // Off is saved as 2 and on as 1, while iCloudReady becomes 1 for either answer.
    EXPECT_EQ(engine::Prefs::GetInt("iCloudEnabled"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("iCloudReady"), 1);
    // One element means that the event was raised exactly once, with false.
    EXPECT_EQ(responses, std::vector<bool>{false});
    EXPECT_TRUE(Global::iCloudClosed);
}

TEST_F(DistributedPrefsTest, StorageChangeTextsMapToReasons) {
    using Reason = iCloudEvents::NSUbiquitousKeyValueStoreChangeReason;
    struct Case {
        const char* name;
        const char* text;
        Reason reason;
    };
    // The texts are matched with their letter case, so "AccountChange" is not "accountchange". A
    // text that matches nothing, even an empty one, still raises the event, with Unknown.
    const Case cases[] = {
        {"server", "serverchange", Reason::NSUbiquitousKeyValueStoreServerChange},
        {"initial sync", "initialsync", Reason::NSUbiquitousKeyValueStoreInitialSyncChange},
        {"quota", "quotaviolation", Reason::NSUbiquitousKeyValueStoreQuotaViolationChange},
        {"account", "accountchange", Reason::NSUbiquitousKeyValueStoreAccountChange},
        {"other letter case", "AccountChange", Reason::Unknown},
        {"empty", "", Reason::Unknown},
    };
    std::vector<Reason> raised;
    iCloudEvents::storageChangedExternallyEvent.Add(raised, [&raised](Reason r) { raised.push_back(r); });
    engine::GameObject& receiver = MakeReceiver();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the comparison below also proves that one message raises one
        // event.
        raised.clear();
        receiver.SendMessage("StorageChangedExternallyEventPasser", std::string(c.text));
        EXPECT_EQ(raised, std::vector<Reason>{c.reason});
    }
}

// The key list travels as one text: "gold,diamonds" arrives as a single string with its comma, and
// splitting it is left to the listener.
TEST_F(DistributedPrefsTest, ChangedKeysArePassedOnAsGiven) {
    std::vector<std::string> raised;
    iCloudEvents::changedKeysEvent.Add(raised, [&raised](std::string keys) { raised.push_back(keys); });
    MakeReceiver().SendMessage("ChangedKeysEventPasser", std::string("gold,diamonds"));
    EXPECT_EQ(raised, std::vector<std::string>{"gold,diamonds"});
}

}  // namespace
