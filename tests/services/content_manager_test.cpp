// Remote content on the holder object: the stored slot of an id, files in the
// persistent data folder (plain names only), plain and enciphered copies read
// back, the announcements of the A/B list without any request, and a request
// followed to its end, its failure or its stall.

#include "game/services/content_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/services/services_templates.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/web/web_answers.h"
#include "engine/web/web_request.h"
#include "game/core/static_reset.h"
#include "game/data/text_file.h"
#include "game/services/ab_test_manager.h"
#include "game/services/des_encryption.h"
#include "tests/engine/app/temp_folder.h"

namespace {

// Members are built before the constructor body runs and destroyed after the destructor body, so
// the temporary folder and the engine exist during both set-up and clean-up. The state being reset
// is static and would otherwise carry over from one test to the next.
class ContentManagerTest : public ::testing::Test {
protected:
    ContentManagerTest() {
        engine::SetLogToStandardError(false);
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        engine::Resources::ClearRegistrations();
        // Has to follow ClearRegistrations, which would wipe the templates again.
        content::RegisterServicesTemplates();
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        // In use, so any request would be recorded and never reach the network.
        engine::WebAnswers::Answer("https://content.invalid/", engine::WebAnswer::Never());
        // Appends instead of setting a flag, so a test can tell one announcement from two and see
        // which id it carried.
        ContentManager::ContentUpdated.Add(announced,
                                           [this](const std::string& id) { announced.push_back(id); });
    }
    ~ContentManagerTest() override {
        engine::WebAnswers::ResetForTesting();
        engine::Resources::ClearRegistrations();
        ResetGameStatics();
        engine::Application::ResetForTesting();
        engine::Prefs::ResetForTesting();
        engine::SetLogToStandardError(true);
    }

    [[nodiscard]] ContentManager& Manager() {
        ContentManager* manager = ContentManager::Instance();
        // EXPECT and not ASSERT, because the fatal macros return without a value and do not
        // compile in a function that returns a reference.
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    [[nodiscard]] std::string File(const std::string& name) const {
        const std::filesystem::path path = data.path() / name;
        // A missing file reads as "(none)", which keeps it apart from a file that exists but is
        // empty.
        return std::filesystem::exists(path) ? ReadTextFile(path) : "(none)";
    }
    void WriteFile(const std::string& name, const std::string& text) const {
        // Binary mode keeps line ends as given. The stream is a temporary, so it is flushed and
        // closed at the end of this statement, before a test loads the file.
        std::ofstream(data.path() / name, std::ios::binary) << text;
    }

    engine::testing::TempFolder data;
    std::vector<std::string> announced;
    engine::Engine engine;
};

TEST_F(ContentManagerTest, SavedContentLoadsBackPlainOrEnciphered) {
    struct Case {
        const char* name;
        std::string publicKey;
        bool enciphered;
    };
    // Both "null" and an empty key mean that the file is stored as plain text; any other key here
    // is a password.
    const Case cases[] = {{"no password: \"null\"", "null", false},
                          {"no password: empty", "", false},
                          {"a password", "s3cr3t", true}};
    const std::string content = "id\treward\n1\tTrophäe\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one id and file name, so a key stored by an earlier case must not reach
        // the next one.
        engine::Prefs::DeleteAll();
        announced.clear();
        // The file name and the id differ on purpose: the text goes to bounties_v2.txt, while the
        // settings are kept under the id with a suffix, as BOUNTIESname and BOUNTIESpublicKey.
        Manager().SaveContent("bounties_v2", c.publicKey, content, "BOUNTIES");

        EXPECT_EQ(announced, std::vector<std::string>{"BOUNTIES"});
        EXPECT_EQ(engine::Prefs::GetString("BOUNTIESname", "(unset)"), "bounties_v2");
        EXPECT_EQ(engine::Prefs::GetString("BOUNTIESpublicKey", "(unset)"),
                  c.enciphered ? c.publicKey : "(unset)");
        const std::string stored = File("bounties_v2.txt");
        EXPECT_EQ(stored == content, !c.enciphered);
        if (c.enciphered) {
            std::string plain;
            // Shows that the stored text differs because it was enciphered with this password; the
            // deciphered text itself is compared through LoadContent below.
            EXPECT_TRUE(DESEncryption::TryDecrypt(stored, c.publicKey, plain));
        }
        // Only the id is passed, so the file name and the password have to come from the stored
        // settings.
        EXPECT_EQ(ContentManager::LoadContent("BOUNTIES"), content);
    }
}

TEST_F(ContentManagerTest, APlainCopyOverAnEncipheredOneStaysReadable) {
    Manager().SaveContent("BOUNTIES", "s3cr3t", "old", "BOUNTIES");
    // The second save has to drop the stored password as well. If it stayed, loading would try to
    // decipher the plain "new" with it and end with empty text, like the undecipherable file in
    // the next test.
    Manager().SaveContent("BOUNTIES", "null", "new", "BOUNTIES");
    EXPECT_EQ(ContentManager::LoadContent("BOUNTIES"), "new");
}

TEST_F(ContentManagerTest, LoadingFindsTheFileOfTheStoredNameOrOfTheId) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        std::vector<std::pair<std::string, std::string>> files;
        std::string loaded;
    };
    // A stored name is final: with "null" or "../OFFERS" the result is empty although OFFERS.txt
    // exists, so there is no falling back to the id. The id serves as the file name only when no
    // name was stored, as in the first row.
    const Case cases[] = {
        {"never saved: a file named after the id", {}, {{"OFFERS.txt", "offers"}}, "offers"},
        {"never saved, no file", {}, {}, ""},
        {"the stored name wins",
         {{"OFFERSname", "other"}},
         {{"OFFERS.txt", "id"}, {"other.txt", "named"}},
         "named"},
        {"a name of \"null\"", {{"OFFERSname", "null"}}, {{"null.txt", "x"}, {"OFFERS.txt", "y"}}, ""},
        {"an undecipherable file", {{"OFFERSpublicKey", "key"}}, {{"OFFERS.txt", "plain, not Base64"}}, ""},
        {"a name leaving the folder", {{"OFFERSname", "../OFFERS"}}, {{"OFFERS.txt", "inside"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            std::filesystem::remove(entry);
        for (const auto& [key, value] : c.settings) engine::Prefs::SetString(key, value);
        for (const auto& [name, text] : c.files) WriteFile(name, text);
        EXPECT_EQ(ContentManager::LoadContent("OFFERS"), c.loaded);
    }
}

TEST_F(ContentManagerTest, ANameThatIsNotPlainIsRefusedBeforeAnythingIsStored) {
    for (const std::string name : {"../escape", "sub/file", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Manager().SaveContent(name, "null", "x", "BOUNTIES"), std::invalid_argument);
        // The name setting is still absent after the exception, so a refused save cannot redirect
        // a later load.
        EXPECT_FALSE(engine::Prefs::HasKey("BOUNTIESname"));
    }
    EXPECT_TRUE(announced.empty());
    // Where "../escape" would have landed once ".txt" was added: one level above the data folder.
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "escape.txt"));
}

// No download happens: the id is announced within the call, with no request.
TEST_F(ContentManagerTest, TheABListIsAnnouncedAtOnceAndTheLoadEndsASecondLater) {
    ABTestManager* tests = ABTestManager::Instance();
    ASSERT_NE(tests, nullptr);
    engine.RunFrame();  // the component starts and listens
    EXPECT_EQ(ABTestManager::instance.Get(), tests);

    Manager().DownloadContent("BOUNTIES");
    EXPECT_EQ(announced, std::vector<std::string>{"BOUNTIES"});
    // The counter goes down by one for each announcement, and no load had set it, so it falls from
    // 0 to -1.
    EXPECT_EQ(tests->contentToLoad, -1) << "every announcement counts, also outside a load";

    announced.clear();
    // The counter still holds -1 here. It ends at 0 after a single announcement, so the load must
    // set its own count first and not go on from the leftover.
    const engine::Routine load = tests->StartRoutine(tests->ForcedLoadContents());
    const double start = engine::Time::time();
    double end = -1;
    // At most 200 frames of 0.05 s, which is 10 s of game time. A load that never ends leaves end
    // at -1, and the time check below then fails instead of the loop hanging.
    for (int frame = 0; frame < 200 && end < 0; ++frame) {
        engine.RunFrame(0.05f);
        if (!engine.routines().IsRunning(load)) end = engine::Time::time();
    }
    EXPECT_EQ(announced, std::vector<std::string>{"BOUNTIES"});
    EXPECT_EQ(tests->contentToLoad, 0);
    EXPECT_NEAR(end - start, 1.0, 0.2) << "a few frames, then the 1 s wait";
    EXPECT_TRUE(engine::WebAnswers::Sent().empty());
}

TEST_F(ContentManagerTest, AFollowedRequestAnnouncesOnlyAFailureOrAStall) {
    struct Case {
        const char* name;
        engine::WebAnswer answer;
        float untilSeconds;  // of frame time
        bool announced;
    };
    // The two stalled rows bracket the budget: nothing is announced by 4.5 s, and the id is
    // announced by 6 s. A 404 answer counts as a failure even though it carries text.
    const Case cases[] = {
        {"arrived: handed on, nothing announced", engine::WebAnswer::Text("content", 200, 2), 1, false},
        {"failed", engine::WebAnswer::Text("gone", 404, 2), 1, true},
        {"stalled, within the budget", engine::WebAnswer::Never(), 4.5f, false},
        {"stalled past the budget", engine::WebAnswer::Never(), 6, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        announced.clear();
        // A separate address for each case, 1.txt to 4.txt, keeps the prepared answer of one case
        // from serving another.
        const std::string url = "https://content.invalid/" + std::to_string(++n) + ".txt";
        engine::WebAnswers::Answer(url, c.answer);
        std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
        request->Send();
        // The request is already sent when the routine takes ownership of it; after the move the
        // local pointer is null and must not be used.
        const engine::Routine run =
            Manager().StartRoutine(Manager().GetContent(std::move(request), "BOUNTIES"));
        engine.RunSeconds(c.untilSeconds, 0.1f);
        EXPECT_EQ(!announced.empty(), c.announced);
        // The case within the budget is still waiting at this point. Left running, it would pass
        // its budget during the next case and add an announcement there.
        engine.routines().Stop(run);
    }
}

}  // namespace
