// Milestone content against a loopback server: the remote version against
// the stored one, one content file per id with the 5 s no-progress budget,
// the stored slot and version, and the failures that change nothing.

#include "game/data/milestone_content_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "content/code/services/services_templates.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/threads/event_wait_handle.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/text_file.h"
#include "game/services/ab_test_manager.h"
#include "game/services/content_manager.h"
#include "game/services/swrve_manager.h"
#include "tests/data/data_test_support.h"
#include "tests/data/remote_content_test_support.h"

namespace {

constexpr const char* kConfigPath = "/test-projects/pelmora/and/balance/config/milestone_and.txt";

class MilestoneContentManagerTest : public ::testing::Test {
protected:
    MilestoneContentManagerTest() {
        engine::SetLogToStandardError(false);
        ResetGameStatics();
        engine::Resources::ClearRegistrations();
        content::RegisterServicesTemplates();
        folders.Resource("remote-content-settings.json", "{\"milestoneStorageHost\": \"" + server.Url("") +
                                                             "\", \"milestoneConfigurationPath\": \"" +
                                                             kConfigPath + "\"}");
    }
    ~MilestoneContentManagerTest() override {
        engine::Resources::ClearRegistrations();
        ResetGameStatics();
        engine::SetLogToStandardError(true);
    }

    void Configure(const std::string& version, const std::string& forced = "2.5") {
        server.Serve(kConfigPath, 200,
                     "{\"ForcedApplicationVersion\": " + forced + ", \"MilestoneContentVersion\": " +
                         version + ", \"MilestoneContentUrl\": \"" + server.Url("/content/") + "\"}");
    }

    // Runs the whole fetch to its end, in frames of dt.
    void Fetch(float dt = 0.1f) {
        MilestoneContentManager* manager = MilestoneContentManager::Instance();
        ASSERT_NE(manager, nullptr);
        const engine::Routine run = manager->StartRoutine(manager->GetContent());
        ASSERT_TRUE(data_testing::RunFramesUntil(
            engine, [&run] { return !engine::Engine::Current().routines().IsRunning(run); }, dt));
    }

    [[nodiscard]] std::string Stored(const std::string& name) const {
        const std::filesystem::path path = folders.DataFile(name);
        return std::filesystem::exists(path) ? ReadTextFile(path) : "(none)";
    }

    data_testing::Folders folders;
    // The server's handlers wait on these: they must outlive it.
    engine::AutoResetEvent nextChunk{false};
    std::atomic<bool> hangUp{false};
    static constexpr std::uint64_t kNoBody = ~std::uint64_t{0};
    std::atomic<std::uint64_t> bytesBeforeBody{kNoBody};
    data_testing::RecordingServer server;
    engine::Engine engine;
};

TEST_F(MilestoneContentManagerTest, ComparesTheTruncatedRemoteVersionWithTheStoredOne) {
    server.Serve("/content/BOUNTIES.txt", 200, "bounty content\n");
    struct Case {
        const char* name;
        std::string remoteVersion;
        int storedBefore;
        bool downloads;
        int storedAfter;
    };
    const Case cases[] = {{"1.9 truncates to 1: nothing to fetch", "1.9", 1, false, 1},
                          {"lower remote version", "3", 4, false, 4},
                          {"higher remote version", "2", 1, true, 2},
                          {"a version given as text", "\"7.2\"", 1, true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folders.DataFile("BOUNTIES.txt"));
        engine::Prefs::DeleteAll();
        Global::SetContentMileStoneVersion(c.storedBefore);
        Configure(c.remoteVersion);
        const std::size_t before = server.Targets().size();

        Fetch();

        const std::size_t contentFetches = server.Targets().size() - before - 1;
        EXPECT_EQ(contentFetches, c.downloads ? 1u : 0u);
        EXPECT_EQ(Global::ContentMileStoneVersion(), c.storedAfter);
        EXPECT_FLOAT_EQ(MilestoneContentManager::ForcedAplicationVersion(), 2.5f);
        EXPECT_EQ(Stored("BOUNTIES.txt"), c.downloads ? "bounty content\n" : "(none)");
        EXPECT_EQ(engine::Prefs::GetString("BOUNTIESname", "(unset)"), c.downloads ? "BOUNTIES" : "(unset)");
        EXPECT_EQ(engine::Prefs::GetString("BOUNTIESpublicKey", "(unset)"), c.downloads ? "" : "(unset)");
    }
}

TEST_F(MilestoneContentManagerTest, AFailedContentFileKeepsTheVersionSoTheNextCheckFetchesAgain) {
    ABTestManager::contentsIds = {"BOUNTIES", "OFFERS"};
    Global::SetContentMileStoneVersion(1);
    Configure("2");
    server.Serve("/content/BOUNTIES.txt", 404, "missing");
    server.Serve("/content/OFFERS.txt", 200, "offers");

    Fetch();
    EXPECT_EQ(Global::ContentMileStoneVersion(), 1);
    EXPECT_EQ(Stored("BOUNTIES.txt"), "(none)");
    EXPECT_EQ(Stored("OFFERS.txt"), "offers") << "the next id is still fetched";

    server.Serve("/content/BOUNTIES.txt", 200, "bounties");
    Fetch();
    EXPECT_EQ(Global::ContentMileStoneVersion(), 2);
    EXPECT_EQ(Stored("BOUNTIES.txt"), "bounties");
}

// Content ids come from the download: one that is no plain name must not write
// outside the data folder; it counts as a failed file.
TEST_F(MilestoneContentManagerTest, AContentIdThatIsNoPlainNameIsAFailedFile) {
    // Beside the data folder, under a name of its own.
    const std::string escape = folders.DataFile("").parent_path().filename().string() + "-escape";
    const std::filesystem::path outside =
        folders.DataFile("").parent_path().parent_path() / (escape + ".txt");
    ABTestManager::contentsIds = {"../" + escape};
    Global::SetContentMileStoneVersion(1);
    Configure("2");
    server.Serve("/" + escape + ".txt", 200, "hostile");  // the client resolves "/content/../"
    Fetch();
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(Global::ContentMileStoneVersion(), 1);
}

TEST_F(MilestoneContentManagerTest, AnUnreadableConfigurationEndsQuietly) {
    struct Case {
        const char* name;
        std::string document;
        float forcedAfter;
    };
    const Case cases[] = {
        {"not JSON", "<html>", 1.0f},
        {"not an object", "[1, 2]", 1.0f},
        {"forced version missing", "{\"MilestoneContentVersion\": 5}", 1.0f},
        {"content version missing: the forced version stays stored",
         "{\"ForcedApplicationVersion\": 3, \"MilestoneContentUrl\": \"x\"}", 3.0f},
        {"content address missing", "{\"ForcedApplicationVersion\": 4, \"MilestoneContentVersion\": 5}",
         4.0f},
        {"forced version beyond the float range", "{\"ForcedApplicationVersion\": 1e39}", 1.0f},
        {"forced version as an infinite text", "{\"ForcedApplicationVersion\": \"Infinity\"}", 1.0f},
        {"forced version as a text that is no number", "{\"ForcedApplicationVersion\": \"NaN\"}", 1.0f},
        {"content version beyond the integer range",
         "{\"ForcedApplicationVersion\": 3, \"MilestoneContentVersion\": 1e300, "
         "\"MilestoneContentUrl\": \"x\"}",
         3.0f},
        {"content version just past the integer range",
         "{\"ForcedApplicationVersion\": 3, \"MilestoneContentVersion\": 2147483648, "
         "\"MilestoneContentUrl\": \"x\"}",
         3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        server.Serve(kConfigPath, 200, c.document);
        const std::size_t before = server.Targets().size();

        Fetch();

        EXPECT_EQ(server.Targets().size(), before + 1);
        EXPECT_EQ(Global::ContentMileStoneVersion(), 1);
        EXPECT_FLOAT_EQ(MilestoneContentManager::ForcedAplicationVersion(), c.forcedAfter);
    }
}

// The budget counts frame time without new bytes: a body that trickles in
// every 3 s of frame time arrives; one that stops for 5 s is given up.
TEST_F(MilestoneContentManagerTest, OnlyFiveSecondsWithoutProgressTimeADownloadOut) {
    struct Case {
        const char* name;
        int chunks;        // bodies are sent in this many pieces, 3 s of frame time apart
        bool stallsAtEnd;  // the last piece never comes
        bool stored;
    };
    const Case cases[] = {{"bytes every 3 s", 4, false, true}, {"stops for good", 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::SetContentMileStoneVersion(1);
        std::filesystem::remove(folders.DataFile("BOUNTIES.txt"));
        Configure("2");
        hangUp = false;
        // What the client had received before the body's first byte: every
        // earlier transfer has ended by then.
        bytesBeforeBody = kNoBody;
        const std::string body(static_cast<std::size_t>(c.chunks), 'x');
        server.server.Route("/content/BOUNTIES.txt", [this, c, body](const engine::testing::SeenRequest&,
                                                                     engine::testing::Reply& reply) {
            bytesBeforeBody = engine::CurrentWebActivity().receivedBytes;
            reply.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
            for (int i = 0; i < c.chunks; ++i) {
                if (c.stallsAtEnd && i == c.chunks - 1) {
                    // The connection stays open, silent, until the case ends.
                    while (!hangUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return;
                }
                if (i > 0 && !nextChunk.WaitOne()) return;
                reply.Write("x");
            }
        });
        MilestoneContentManager* manager = MilestoneContentManager::Instance();
        const engine::Routine run = manager->StartRoutine(manager->GetContent());
        float frameTime = 0;
        int sent = 1;
        // The frames move in lockstep with the transfers: until the first piece
        // is in, and once the last piece is sent, each frame waits for the
        // network's next step (the transfer ends a moment after its last byte);
        // in between, each piece the server is told to send is in before the
        // next frame. The silence counted is then the server's alone, however
        // busy the machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto piecesIn = [&](int pieces) {
            const std::uint64_t before = bytesBeforeBody;
            return before != kNoBody &&
                   engine::CurrentWebActivity().receivedBytes >= before + static_cast<std::uint64_t>(pieces);
        };
        engine::WebActivity seen = engine::CurrentWebActivity();
        ASSERT_TRUE(data_testing::RunFramesUntil(
            engine,
            [&] {
                const bool lastPieceSent = sent == c.chunks && !c.stallsAtEnd;
                if ((!piecesIn(1) || lastPieceSent) && !data_testing::WaitForWebEvent(seen, deadline)) {
                    ADD_FAILURE() << "the transfer stopped moving";
                    return true;
                }
                seen = engine::CurrentWebActivity();
                frameTime += 0.1f;
                // A piece every 3 s of frame time.
                if (frameTime > 3.0f * static_cast<float>(sent) && sent < c.chunks) {
                    nextChunk.Set();
                    ++sent;
                    const bool comes = !c.stallsAtEnd || sent < c.chunks;
                    while (comes && !piecesIn(sent) && std::chrono::steady_clock::now() < deadline)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
                return !engine::Engine::Current().routines().IsRunning(run);
            },
            0.1f, false));
        EXPECT_EQ(Stored("BOUNTIES.txt") != "(none)", c.stored);
        EXPECT_EQ(Global::ContentMileStoneVersion(), c.stored ? 2 : 1);
        if (c.stallsAtEnd) {
            // The last byte came in the first frames; 5 s later the fetch gives up.
            EXPECT_GT(frameTime, 5.0f);
            EXPECT_LT(frameTime, 7.0f);
        }
        hangUp = true;
    }
}

}  // namespace
