// The program's network: every remote document the pack's settings name is
// served inside the process from the pack's own copy (content/web/), online;
// offline every request fails as on a phone without a network; an address
// the pack does not serve fails as an unknown host and is logged once. No
// request of any run leaves the machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "app/lib/pack_network.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/web/web_answers.h"
#include "engine/web/web_request.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/age_tag_config.h"
#include "game/core/static_reset.h"
#include "game/data/text_file.h"
#include "tests/app/program_run_test.h"
#include "tests/engine/app/linked_folder.h"
#include "tests/engine/app/temp_folder.h"

namespace web_documents_test {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = HUNT_SOURCE_DIR "/content";
// The same text is expected for an offline request and for an address outside the pack's table, so
// those two failures can be told apart by the log but not by the request's error.
constexpr const char* kNoNetwork = "Cannot resolve destination host";

// The settings that name the documents the game downloads.
struct NamedAddress {
    const char* file;
    // "/parameters/ad_tag_url" steps into the member "parameters" and takes its member
    // "ad_tag_url"; "/url" takes a member of the top level.
    const char* pointer;  // JSON pointer into the file
};
constexpr NamedAddress kAdvertConfiguration{"AdConfig.json", "/remoteConfigUrl"};
constexpr NamedAddress kAgeGate{"project-plugin-params-config-and.json", "/parameters/ad_tag_url"};
constexpr NamedAddress kPrivacyText{"privacy-policy-settings.json", "/url"};

// Addresses the settings name that are no download of the game's: each with
// why the pack does not serve it.
const std::map<std::string, std::string> kNotServed = {
    {"https://bundles.corvanta-games.com/hunt/android",
     "the bundles' base address: the shipped scenes build every model in, and the pack holds no bundle"},
    {"https://www.googleapis.com",
     "the sheet service's host: its token needs a service key that never ships"},
    {"https://www.example.com/hunt/privacy-policy.html", "a page the age window opens in the browser"},
};

// Every text of the pack's JSON files (the served copies aside) that is a web address.
void CollectAddresses(const nlohmann::json& value, std::set<std::string>& into) {
    // Depth-first walk: a text is tested, an object or array is entered, and numbers, booleans and
    // null end the walk. The address must start the text, so one quoted in mid-sentence is not
    // collected. The set folds an address named by several settings into one.
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.starts_with("https://") || text.starts_with("http://")) into.insert(text);
    } else if (value.is_structured()) {
        // Iterating a JSON object this way yields its values, so an address used as a key is not
        // collected.
        for (const auto& item : value) CollectAddresses(item, into);
    }
}

// Gathers the addresses afresh from the files on disk, so a setting added later is checked without
// being listed here. A .json file that does not parse throws and fails the calling test.
std::set<std::string> AddressesTheSettingsName() {
    std::set<std::string> addresses;
    for (const auto& entry : fs::recursive_directory_iterator(kShippedContent)) {
        if (entry.path().extension() != ".json") continue;
        // Compares the first step of the path below content/: "web/age-gate.json" gives "web" and
        // is passed over, while a folder named web deeper down would still be read. Without this
        // the addresses inside the served copies would count as settings.
        if (entry.path().lexically_relative(kShippedContent).begin()->string() == "web") continue;
        CollectAddresses(nlohmann::json::parse(ReadTextFile(entry.path())), addresses);
    }
    return addresses;
}

// Reads the file anew at each call. A missing member or a value that is no text throws, so a
// renamed setting fails the test instead of yielding an empty address.
std::string Setting(const NamedAddress& named) {
    const nlohmann::json file = nlohmann::json::parse(ReadTextFile(kShippedContent / named.file));
    return file.at(nlohmann::json::json_pointer(named.pointer)).get<std::string>();
}

// The callers check isDone() straight after this returns, with no frame run in between: they rely
// on the answer being there once Send() is back.
std::unique_ptr<engine::WebRequest> SentGet(const std::string& url) {
    std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    request->Send();
    return request;
}

// Counts log entries, not occurrences, and looks for the address as a substring: a warning about a
// longer address that begins with this one counts too.
int WarningsNaming(const engine::LogCapture& log, const std::string& url) {
    int count = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Warning && entry.text.find(url) != std::string::npos) ++count;
    }
    return count;
}

// Adds nothing to its base and gives these tests a suite name of their own; the `log` and `folder`
// they use are inherited.
class WebDocumentsTest : public ProgramRunTest {};

// Checks the table from both sides: the three documents the game downloads are named by the
// settings, and each address the settings name is either served or excused. Then each copy is put
// through what its reader needs of it.
TEST_F(WebDocumentsTest, EveryDocumentThePacksSettingsNameIsServedFromACopyItsReaderTakes) {
    const hunt::ServedDocuments served = hunt::ReadServedDocuments(kShippedContent);
    const std::set<std::string> named = AddressesTheSettingsName();
    for (const NamedAddress& document : {kAdvertConfiguration, kAgeGate, kPrivacyText}) {
        EXPECT_TRUE(named.contains(Setting(document))) << document.file << document.pointer;
    }
    for (const std::string& url : named) {
        // The two answers must differ. An address neither served nor listed in kNotServed gives
        // false and false and fails; one that is both gives true and true and fails as well, so an
        // excuse has to go once the address is served.
        EXPECT_NE(served.contains(url), kNotServed.contains(url))
            << url << ": served, or not with its reason";
    }
    // Throws when the document's address has no row in the table, which ends the test there.
    const auto copyOf = [&served](const NamedAddress& document) {
        return ReadTextFile(served.at(Setting(document)));
    };
    const AdConfig adverts = AdConfig::FromJson(copyOf(kAdvertConfiguration));
    EXPECT_EQ(adverts.remoteConfigUrl.value_or(""), Setting(kAdvertConfiguration))
        << "the served copy keeps its own address";
    // The program runs below also compare the id the game ends up with; with equal ids that
    // comparison could not tell the download from the pack's own configuration.
    EXPECT_NE(adverts.id, AdConfig::FromJson(ReadTextFile(kShippedContent / "AdConfig.json")).id)
        << "a download shows by its id";
    const std::optional<AgeTagConfig> ageGate = AgeTagConfig::FromJson(copyOf(kAgeGate));
    ASSERT_TRUE(ageGate.has_value());
    // Compares the debug texts, so a difference shows here if ToDebug() prints it.
    EXPECT_EQ(ageGate->ToDebug(), AgeTagConfig::BuiltInDefault().ToDebug())
        << "the age gate online asks as it does offline";
    EXPECT_FALSE(copyOf(kPrivacyText).empty());
}

TEST_F(WebDocumentsTest, OnlineTheCopiesAnswerAndOfflineEveryRequestFailsAsWithoutANetwork) {
    const engine::Engine engine;
    const hunt::ServedDocuments served = hunt::ReadServedDocuments(kShippedContent);
    ASSERT_FALSE(served.empty());
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Built inside the loop, so one network is gone before the next is made; the two would
        // otherwise compete for the same table of answers.
        const hunt::PackNetwork network(served, online);
        for (const auto& [url, file] : served) {
            SCOPED_TRACE(url);
            const auto request = SentGet(url);
            ASSERT_TRUE(request->isDone());
            EXPECT_EQ(request->error(), online ? "" : kNoNetwork);
            EXPECT_EQ(request->responseCode(), online ? 200 : 0);
            EXPECT_EQ(request->text(), online ? ReadTextFile(file) : "");
        }
        // One request per address in each round, the failed offline ones included. The second
        // round expects the same number, not twice it, so the record must start afresh with each
        // network.
        EXPECT_EQ(engine::WebAnswers::Sent().size(), served.size());
    }
    EXPECT_FALSE(engine::WebAnswers::IsInUse()) << "the program's table leaves with it";
    // Being offline is no fault of the address: a served one fails then without the warning an
    // unknown one gets.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(WebDocumentsTest, AnAddressThePackDoesNotServeFailsAsAnUnknownHostAndIsLoggedOnce) {
    const engine::Engine engine;
    const hunt::ServedDocuments served = hunt::ReadServedDocuments(kShippedContent);
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Clearing here lets each mode be counted alone: the offline network has to give its own
        // warning, whatever the online one logged before it.
        log.Clear();
        const hunt::PackNetwork network(served, online);
        const std::string unknown = "https://www.googleapis.com/oauth2/v4/token";
        for (int i = 0; i < 3; ++i) {
            const auto request = SentGet(unknown);
            ASSERT_TRUE(request->isDone());
            EXPECT_EQ(request->error(), kNoNetwork);
            EXPECT_EQ(request->responseCode(), 0);
        }
        // Three requests, one warning: repeats still fail but add no further line.
        EXPECT_EQ(WarningsNaming(log, unknown), 1);
        EXPECT_EQ(engine::WebAnswers::Sent().size(), 3U) << "every request stayed inside the process";
    }
}

// A test that answers an address itself keeps its answer while the program
// runs, and its table as it was afterwards.
TEST_F(WebDocumentsTest, ATablePutInPlaceFirstKeepsItsRowsAndGetsNoneOfThePacksBack) {
    const engine::Engine engine;
    const hunt::ServedDocuments served = hunt::ReadServedDocuments(kShippedContent);
    const std::string ownUrl = served.begin()->first;
    // Needs at least two rows in the table, since the second one is read without a check. Which
    // two they are does not matter, as long as the addresses differ.
    const std::string packUrl = std::next(served.begin())->first;
    // The address is one the pack serves too, and the answer is a failure on purpose: had the
    // pack's row replaced it, the error below would be empty instead of the 503.
    engine::WebAnswers::Answer(ownUrl, engine::WebAnswer::Text("the test's own", 503));
    {
        // The inner block ends the network's life before the checks that follow, which look at
        // what its destructor leaves behind.
        const hunt::PackNetwork network(served, true);
        EXPECT_EQ(SentGet(ownUrl)->error(), "HTTP/1.1 503 Service Unavailable");
        EXPECT_EQ(SentGet(packUrl)->text(), ReadTextFile(served.at(packUrl)));
    }
    EXPECT_TRUE(engine::WebAnswers::IsInUse());
    EXPECT_TRUE(engine::WebAnswers::IsAnswered(ownUrl));
    // The row the pack added is gone while the test's own stays: on leaving, the network has to
    // take back its own rows, not empty the table.
    EXPECT_FALSE(engine::WebAnswers::IsAnswered(packUrl));
    EXPECT_EQ(engine::WebAnswers::Sent().size(), 2U) << "the record stays for the test to read";
}

TEST_F(WebDocumentsTest, ATableThatDoesNotHoldIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        // A null pointer writes no file, which differs from "{}", a table that reads but holds no
        // row.
        const char* table;  // none: no table at all
        const char* reason;
    };
    const Case cases[] = {
        {"no table", nullptr, "is missing"},
        {"a table without an address", "{}", "no addresses: every request would fail as an unknown host"},
        {"an empty copy", "{\"https://a.test/x\": \"empty.json\"}",
         "the file of \"https://a.test/x\", web/empty.json, is empty"},
        {"not JSON", "{\"https://a.test/x\": ", "not a JSON object of address to file"},
        {"not an object", "[\"https://a.test/x\"]", "not a JSON object of address to file"},
        {"not a web address", "{\"file:///etc/passwd\": \"age-gate.json\"}",
         "\"file:///etc/passwd\" is not an http or https address"},
        {"a file that is not a text", "{\"https://a.test/x\": 3}",
         "the file of \"https://a.test/x\" is not a text"},
        {"a file outside web/", "{\"https://a.test/x\": \"../AdConfig.json\"}",
         "the file of \"https://a.test/x\" leaves web/"},
        {"an absolute file", "{\"https://a.test/x\": \"/etc/hostname\"}",
         "the file of \"https://a.test/x\" leaves web/"},
        {"a missing file", "{\"https://a.test/x\": \"none.json\"}",
         "the file of \"https://a.test/x\", web/none.json, is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path pack = folder.path() / "pack";
        // Starts each case from an empty pack, so a table written by one case cannot be found by
        // another.
        fs::remove_all(pack);
        fs::create_directories(pack / "web");
        std::ofstream(pack / "web" / "age-gate.json") << "{\"ESRB\": \"E\"}";
        std::ofstream(pack / "web" / "empty.json") << "";
        if (c.table != nullptr) std::ofstream(pack / "web" / "answers.json") << c.table;
        try {
            (void)hunt::ReadServedDocuments(pack);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            // The whole message is compared, so each reason above is the full text after the
            // table's name. An exception of another type is not caught here and fails the test.
            EXPECT_EQ(error.what(), std::string("web/answers.json: ") + c.reason);
        }
    }
}

TEST_F(WebDocumentsTest, TheProgramStopsOnATableThatDoesNotHold) {
    const fs::path pack = folder.path() / "pack";
    // The table written next has to be a file of this pack's own: written through a link, it would
    // overwrite the shipped one.
    engine::testing::LinkFolder(kShippedContent, pack, "web/answers.json");
    std::ofstream(pack / "web" / "answers.json") << "{\"https://a.test/x\": \"../AdConfig.json\"}";
    hunt::ProgramOptions options;
    options.contentDir = pack;
    options.dataDir = folder.path() / "data";
    options.frames = 1;
    // The refusal comes back as exit code 2 with a log line naming the option, the folder and the
    // reason; a run that ends well returns 0.
    EXPECT_EQ(hunt::RunGame(options), 2);
    EXPECT_TRUE(log.Contains("[hunt] --content " + pack.string() +
                             ": web/answers.json: the file of \"https://a.test/x\" leaves web/"));
    EXPECT_FALSE(engine::WebAnswers::IsInUse());
}

// Reads, each frame, which advert configuration the game holds.
class AdvertConfigWatch final : public hunt::FrameObserver {
public:
    void BeforeFrame() override {}
    // Keeps the last values seen. In a frame without a downloader nothing changes, so the test can
    // read them after the run has ended.
    void AfterFrame() override {
        if (const auto* downloader = engine::FindObjectOfType<AdConfigDownloader>()) {
            source = downloader->CurrentConfigSource();
            // Without a configuration the earlier id stays; a configuration that has no id sets it
            // to an empty text.
            if (downloader->currentConfig) id = downloader->currentConfig->id.value_or("");
        }
    }

    // A run in which no downloader is ever found leaves this value, which matches neither the
    // Remote nor the Local the test expects.
    AdConfigDownloader::ConfigSource source = AdConfigDownloader::ConfigSource::Unspecified;
    std::string id;
};

// Runs the whole program three times in one process, so everything that outlives a run is reset at
// the top of the loop before the next begins.
TEST_F(WebDocumentsTest, TheProgramsRunsTakeThePacksDocumentsOnlineAndTheirFailurePathsOffline) {
    struct Case {
        const char* name;
        bool online;
        bool scripted;
    };
    const Case cases[] = {{"online, the first mission's script", true, true},
                          {"online, without a script", true, false},
                          {"offline, the first mission's script", false, true}};
    const hunt::ServedDocuments served = hunt::ReadServedDocuments(kShippedContent);
    const std::string adverts = Setting(kAdvertConfiguration);
    const std::string ageGate = Setting(kAgeGate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameStatics();  // a new process
        engine::Prefs::ResetForTesting();
        engine::Application::ResetForTesting();
        // In use before the run, so that its record outlives the program's table.
        engine::WebAnswers::ResetForTesting();
        engine::WebAnswers::Use();
        log.Clear();
        hunt::ProgramOptions options;
        options.contentDir = kShippedContent;
        // A data folder per case: the age-gate document an online run stores would otherwise be
        // found by the offline case, which expects none.
        options.dataDir = folder.path() / c.name;
        options.online = c.online;
        options.seconds = 40;  // past the sign-in's wait, to the age window
        if (c.scripted) {
            options.inputScript = HUNT_SOURCE_DIR "/tests/app/first_mission.txt";
            options.seconds = 48;
        }
        AdvertConfigWatch watch;
        ASSERT_EQ(hunt::RunGame(options, &watch), 0);

        std::vector<std::string> sent;
        for (const engine::SentWebRequest& request : engine::WebAnswers::Sent()) {
            sent.push_back(request.url);
            // Allows an address outside the table if it was warned about once, but the count of
            // warnings below must be zero, so together the two checks accept served addresses
            // alone.
            EXPECT_TRUE(served.contains(request.url) || WarningsNaming(log, request.url) == 1) << request.url;
        }
        const fs::path ageCache = options.dataDir / "AgeConfig" / "AgeConfig.txt";
        if (c.online) {
            // Compares order and number as well: the adverts first, then the age gate, each asked
            // for once. The privacy text is served too, yet these runs do not request it.
            EXPECT_EQ(sent, (std::vector<std::string>{adverts, ageGate}));
            EXPECT_EQ(watch.source, AdConfigDownloader::ConfigSource::Remote);
            EXPECT_EQ(watch.id, AdConfig::FromJson(ReadTextFile(served.at(adverts))).id.value_or(""));
            ASSERT_TRUE(fs::exists(ageCache))
                << "the downloaded age-gate document is kept for offline starts";
            EXPECT_EQ(ReadTextFile(ageCache), ReadTextFile(served.at(ageGate)));
        } else {
            EXPECT_TRUE(sent.empty()) << "the readers see no network and do not ask";
            EXPECT_EQ(watch.source, AdConfigDownloader::ConfigSource::Local);
            EXPECT_EQ(watch.id, "hunt-ads-1");
            EXPECT_FALSE(fs::exists(ageCache));
        }
        EXPECT_TRUE(log.Contains("[MainLoader] asking for the player's age"));
        // Online the store sells the pack's catalogue; offline it never opens.
        EXPECT_EQ(log.Contains("[Purchaser] the store is open"), c.online);
        if (c.scripted) {
            EXPECT_TRUE(log.Contains("[MainLoader] start-up over; the tutorial mission runs"));
            EXPECT_TRUE(log.Contains("[GameController] the mission is won"));
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        // The table itself is still in use, because the test claimed it before the run; what must
        // be gone is the program's row.
        EXPECT_FALSE(engine::WebAnswers::IsAnswered(adverts)) << "the program took its rows back";
    }
}

}  // namespace
}  // namespace web_documents_test
