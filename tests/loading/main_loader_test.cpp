// The start-up sequence against scripted services: the exact order of the
// calls on the menu and tutorial paths, offline and online; the bounded
// waits on services that never answer; the loader's end on both paths; and
// the tutorial wipe keeping the player's answers and an unreadable record;
// and a first scene that cannot be built giving the start-up up to the menu,
// or ending the program when not even the menu builds.

#include "game/loading/startup/main_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/ads/age_tag_window_layout.h"
#include "content/code/content_pack.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_tester.h"
#include "engine/web/web_answers.h"
#include "game/ads/ad_config_downloader.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_parameters.h"
#include "game/ads/age_tag_manager.h"
#include "game/ads/age_tag_window_example.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/player_prefs_controller.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/loader_hand_over.h"
#include "game/services/privacy_policy.h"
#include "tests/ads/ads_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using Calls = std::vector<std::string>;

// Records every command in order and answers the queries from its script.
// Queries are not recorded: the sequence polls them once a frame.
class ScriptedServices final : public StartupServices {
public:
    // With every default left alone a test runs the offline tutorial path with no age gate:
    // connected, menuReached and ageGate are false, while the sign-in, fonts, tables and adverts
    // answer at once. A test changes just the answers it is about.
    bool connected = false;
    bool prefsAtOnce = false;  // the saved state is loaded before the fallback's wait
    bool canAutoAuth = true;
    bool signInAnswers = true;  // the sign-in ends within the call
    bool fontsCached = true;
    bool tablesLoaded = true;
    bool ageReady = true;
    bool ageConfigured = true;
    bool ageGate = false;
    int storedAge = -1;
    bool realAgeGate = false;  // the advert manager's age gate answers instead of the script
    bool realAdverts = false;  // and its markers and readiness too, each call noted with its state
    bool menuReached = false;
    // True keeps the tutorial path from calling DeleteAll and ResetRecord; the mission is still
    // selected and loaded.
    bool recordProgress = false;
    bool advertsFinished = true;
    bool entryAdvert = false;
    bool tablesThrow = false;  // the tables' routine fails as content that does not hold makes it
    // Compared whole in several tests, so both a call too many and a call out of place fail them.
    // The arguments that matter are part of the text, as in "LoadPrefsLocal(true)".
    Calls calls;

    void TouchTimeManager() override { Note("TouchTimeManager"); }
    void InitPrefsController() override { Note("InitPrefsController"); }
    void PlayMenuMusic() override { Note("PlayMenuMusic"); }
    void GlobalInit() override { Note("GlobalInit"); }
    // The loader calls this twice. The early false call leaves Global::prefsLoaded alone unless
    // prefsAtOnce is set, so the loader has a saved state to wait for; the later true call always
    // sets the flag.
    void LoadPrefsLocal(bool setLoaded) override {
        Note(setLoaded ? "LoadPrefsLocal(true)" : "LoadPrefsLocal(false)");
        if (setLoaded || prefsAtOnce) Global::prefsLoaded = true;
    }
    // Not noted, so the expected lists say nothing about whether or when it is called.
    void CopyRecordTimestamp() override {}
    void CreateGamepad() override { Note("CreateGamepad"); }
    void InitGamesService() override { Note("InitGamesService"); }
    bool IsConnected() override { return connected; }
    bool IsPlayerAuthenticated() override { return false; }
    bool CanAutoAuth() override { return canAutoAuth; }
    // With signInAnswers the end flag is already set when the call returns. Without it nothing
    // here ever sets the flag, and the loader gets on only by its own bound and SignInTimedOut.
    void AuthenticatePlayer(bool silent) override {
        Note(silent ? "AuthenticatePlayer(silent)" : "AuthenticatePlayer");
        if (signInAnswers)
            MainLoader::PlayGameServicesEnd = true;  // a success: the state is not marked loaded
    }
    void SignInTimedOut() override {
        Note("SignInTimedOut");
        Global::prefsLoaded = true;  // as a failed sign-in does
    }
    void LoadEnemiesOnMap() override { Note("LoadEnemiesOnMap"); }
    void LoadNotifications() override { Note("LoadNotifications"); }
    void CountSession() override { Note("CountSession"); }
    void CreateTutorial() override { Note("CreateTutorial"); }
    void SetupNotification() override { Note("SetupNotification"); }
    bool FontCached() override { return fontsCached; }
    // The base class's set-up runs for either real flag, because the age queries below go to the
    // base class under the same condition and need the manager it sets up.
    void InitAdverts() override {
        Note("InitAdverts");
        if (realAgeGate || realAdverts) StartupServices::InitAdverts();
    }
    void InitAppRater() override { Note("InitAppRater"); }
    // A plain function that hands back a routine, not a coroutine itself, so the call is noted at
    // the moment it is made and not when the routine is first resumed.
    engine::Routine LoadTables() override {
        Note("LoadTables");
        return tablesThrow ? Throwing() : Nothing();
    }
    bool TablesLoaded() override { return tablesLoaded; }
    void GlobalLateInit() override { Note("GlobalLateInit"); }
    void LoadActiveOffer() override { Note("LoadActiveOffer"); }
    void TryActivateOffer() override { Note("TryActivateOffer"); }
    void InitShop() override { Note("InitShop"); }
    bool ShopInitialized() override { return false; }
    void StartShopOnReconnect() override { Note("StartShopOnReconnect"); }
    bool AgeTagManagerReady() override {
        return realAgeGate || realAdverts ? StartupServices::AgeTagManagerReady() : ageReady;
    }
    bool AgeConfigSet() override {
        return realAgeGate || realAdverts ? StartupServices::AgeConfigSet() : ageConfigured;
    }
    bool AgeGateEnabled() override {
        return realAgeGate || realAdverts ? StartupServices::AgeGateEnabled() : ageGate;
    }
    int StoredAge() override { return realAgeGate || realAdverts ? StartupServices::StoredAge() : storedAge; }
    // With the real adverts the state is noted on both sides of the base call, so the list shows
    // that this very call turns "requests 0" into "requests 1".
    void StartDelayedRequests() override {
        Note("StartDelayedRequests");
        if (!realAdverts) return;
        NoteAdverts("before requests");
        StartupServices::StartDelayedRequests();
        NoteAdverts("after requests");
    }
    bool MainMenuReached() override { return menuReached; }
    bool RecordHoldsProgress() override { return recordProgress; }
    // The real wipe runs in every test, not only with the real adverts, because the wipe tests
    // read the stored settings afterwards to see which keys are left.
    void DeleteAll() override {
        Note("DeleteAll");
        StartupServices::DeleteAll();
    }
    void ResetRecord() override { Note("ResetRecord"); }
    void SelectTutorialMission() override { Note("SelectTutorialMission"); }
    // The load is a real one, against the builders registered with the scene manager, so a builder
    // that throws fails inside the load the loader is waiting for. The note comes first and stands
    // even when the build fails.
    std::shared_ptr<engine::AsyncOperation> LoadScene(std::string_view name) override {
        Note("LoadScene " + std::string(name));
        return engine::SceneManager::LoadSceneAsync(name);
    }
    void MarkSceneLoaded() override {
        Note("MarkSceneLoaded");
        if (realAdverts) StartupServices::MarkSceneLoaded();
    }
    void ShowSceneError() override { Note("ShowSceneError"); }
    // The loader polls this, so with the real adverts only the first true answer is noted; the
    // Called check keeps later polls out of the list. The scripted answer is never noted, which is
    // why the plain path lists do not hold it.
    bool AdvertInitFinished() override {
        if (!realAdverts) return advertsFinished;
        const bool finished = StartupServices::AdvertInitFinished();
        if (finished && !Called("AdvertInitFinished")) Note("AdvertInitFinished");
        return finished;
    }
    std::string AdvertBackEnd() override {
        return realAdverts ? StartupServices::AdvertBackEnd() : "the script's adverts";
    }
    void DisableAdverts() override {
        Note("DisableAdverts");
        if (realAdverts) StartupServices::DisableAdverts();
    }
    // The state is noted after the base call, since the change to "in-game unit 1" is what that
    // call brings about.
    void MarkLoaderFinished() override {
        Note("MarkLoaderFinished");
        if (!realAdverts) return;
        StartupServices::MarkLoaderFinished();
        NoteAdverts("loader finished");
    }
    bool TryEntry() override { return realAdverts ? StartupServices::TryEntry() : entryAdvert; }
    void InitMainMenu() override { Note("InitMainMenu"); }
    void StartGame() override { Note("StartGame"); }
    void EnableInGameControl() override { Note("EnableInGameControl"); }
    void SoundTutorialFix() override { Note("SoundTutorialFix"); }

    // The whole text has to match: "AuthenticatePlayer" does not find
    // "AuthenticatePlayer(silent)".
    [[nodiscard]] bool Called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
    // For calls that two ways through the sequence could both make, where Called would not notice
    // the second one.
    [[nodiscard]] int Count(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

private:
    void Note(std::string name) { calls.push_back(std::move(name)); }
    // "<when>: age gate <0|1>, back end <0|1>, requests <0|1>, in-game unit <0|1>".
    void NoteAdverts(const char* when) {
        // Before the manager exists there is no state to tell, and the line is left out
        // altogether.
        const AdManager* adverts = AdManager::Instance();
        if (adverts == nullptr) return;
        // The back end may not have been chosen yet; a null one counts as "in-game unit 0".
        IAdSetter* backEnd = adverts->AdSetter();
        // std::to_string has no overload for bool, so each flag is promoted to int and prints as 0
        // or 1, for example "before requests: age gate 1, back end 1, requests 0, in-game unit 0".
        Note(std::string(when) + ": age gate " + std::to_string(adverts->IsAgeTagManagerReady()) +
             ", back end " + std::to_string(adverts->AdSetterInitialized()) + ", requests " +
             std::to_string(adverts->IsRequestingReady()) + ", in-game unit " +
             std::to_string(backEnd != nullptr && backEnd->IsIngameInterstitialMain()));
    }
    // The co_return alone makes this a coroutine; it ends without waiting for a frame.
    static engine::Routine Nothing() { co_return; }
    // The frame's wait comes before the throw, so the exception leaves the routine while the
    // loader is waiting on it and not the LoadTables call itself.
    static engine::Routine Throwing() {
        co_await engine::NextFrame{};
        throw std::runtime_error("Raw/guns: no column \"dmg\"");
    }
};

// Made while the component is added, before a single frame has run.
const Calls kCreation{"TouchTimeManager", "InitPrefsController"};
// Online, "AuthenticatePlayer(silent)" comes next; offline, kAfterSignIn follows directly.
const Calls kServices{"PlayMenuMusic", "GlobalInit", "LoadPrefsLocal(false)", "CreateGamepad",
                      "InitGamesService"};
// The same on all four paths. The shop's call comes straight after it and depends on the
// connection: InitShop online, StartShopOnReconnect offline.
const Calls kAfterSignIn{"LoadEnemiesOnMap", "LoadNotifications", "LoadPrefsLocal(true)", "CountSession",
                         "CreateTutorial",   "SetupNotification", "InitAdverts",          "InitAppRater",
                         "LoadTables",       "GlobalLateInit",    "LoadActiveOffer",      "TryActivateOffer"};

// Joins the parts in the order given. A part may be a list of one call, such as {"InitShop"}, so a
// path can put a single call between two shared lists.
Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The engine member is declared first, so it is constructed before the script and the loader
// reference and destroyed after them, and the destructor's body can still clear the scenes while
// the engine stands. Members are ready before the constructor's body runs, which lets it hand the
// script to MainLoader.
class StartUpSequenceTest : public ::testing::Test {
protected:
    StartUpSequenceTest() {
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        // Each scene is one bare object: enough for a load to succeed. Nothing in the map reports
        // that it is set up, so the tutorial path stays waiting until a test raises the hand-over
        // itself.
        engine::SceneManager::RegisterScene("MenuNEW", [] { engine::GameObject::Create("Menu"); });
        engine::SceneManager::RegisterScene("Map1Harbor", [] { engine::GameObject::Create("Map"); });
        // This has to be in place before MakeLoader, because adding the component already makes
        // the calls in kCreation.
        MainLoader::services = script;
    }
    ~StartUpSequenceTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
    }

    // Builds by hand the objects the loader works on. The component is added last and its
    // references are set after that, so its creation runs without them; they are in place before
    // the first frame. The result refers to an object that destroys itself when the start-up ends.
    MainLoader& MakeLoader() {
        engine::GameObject& root = engine::GameObject::Create("MainLoader");
        for (const char* half : {"StoneTop", "StoneBottom"}) {
            engine::GameObject::Create(half).transform().SetParent(&root.transform(), false);
        }
        engine::GameObject& window = engine::GameObject::Create("AgeWindow");
        window.transform().SetParent(&root.transform(), false);
        // Inactive before the window is added: its lists fill when it first becomes active.
        window.SetActive(false);
        auto& age = window.AddComponent<AgeTagWindowExample>();
        age.parent = window;
        // One pass for the three lists: each gets its own child of the still inactive window, and
        // the pointer writes the new component into the matching field.
        for (engine::Ref<engine::Dropdown>* list : {&age.day, &age.month, &age.year}) {
            engine::GameObject& object = engine::GameObject::Create("List");
            object.transform().SetParent(&window.transform(), false);
            *list = object.AddComponent<engine::Dropdown>();
        }
        MainLoader& made = root.AddComponent<MainLoader>();
        made.stoneTop = root.transform().Find("StoneTop")->gameObject();
        made.stoneBottom = root.transform().Find("StoneBottom")->gameObject();
        made.AgeTagWindow = age;
        // Turns false when the loader is destroyed, which the tests read as the end of the
        // start-up.
        loader = made;
        return made;
    }
    // Counts 60 frames to a second, so 9.5 seconds are 570 frames; the cast drops any part of a
    // frame.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60)); }

    engine::Engine engine;
    std::shared_ptr<ScriptedServices> script = std::make_shared<ScriptedServices>();
    engine::Ref<MainLoader> loader;
};

TEST_F(StartUpSequenceTest, CreationStoresTheStartUpFlagsAndLocksMenuInput) {
    engine::Prefs::SetInt("GamePadEnabled", 1);
    // The opposite of the stored 1, so the true expected below can only come from the setting
    // being read.
    Global::gamePadEnabled = false;
    MakeLoader();
    EXPECT_EQ(script->calls, kCreation);
    EXPECT_TRUE(Global::gamePadEnabled);
    EXPECT_FALSE(Global::canResetCounter);
    // The one lock the loader holds on the menu's input; both paths have to bring the counter back
    // to 0 when they end.
    EXPECT_EQ(Global::animationCounter(), 1);
    for (const auto& [key, value] :
         {std::pair{"iCloudReady", 1}, {"iCloudEnabled", 2}, {"boostsSessionUsed", 0}, {"sessionStart", 1}}) {
        SCOPED_TRACE(key);
        // The default of -7 is none of the expected values, so a key that was never written fails
        // too, even where 0 is expected.
        EXPECT_EQ(engine::Prefs::GetInt(key, -7), value);
    }
    // The loader has to outlive the change to the first scene, as its sequence goes on after the
    // load.
    EXPECT_TRUE(loader->gameObject().SurvivesSceneLoad());

    static const int kBackKey = 0;
    // Without a listener IsNone would hold from the start, and the check after the policy closes
    // would prove nothing.
    Global::onBackAction.Add(kBackKey, [] {});
    Vexmo::Other::Info::PrivacyPolicy::onClosed.Fire(true);
    EXPECT_TRUE(Global::onBackAction.IsNone());
}

struct PathCase {
    const char* name;
    bool online;
    bool menu;
    Calls expected;
};

TEST_F(StartUpSequenceTest, EachPathCallsTheServicesInItsOrder) {
    // The scene is marked loaded before the wait for the adverts, and the loader marked finished
    // after it; the menu is set up last.
    const Calls menuEnd{"StartDelayedRequests", "LoadScene MenuNEW", "MarkSceneLoaded", "MarkLoaderFinished",
                        "InitMainMenu"};
    // The wipe and the choice of the mission come before the map's load. StartGame is missing
    // because it waits for the map's hand-over, which this test does not raise.
    const Calls tutorialEnd{
        "StartDelayedRequests", "DeleteAll",       "ResetRecord",       "SelectTutorialMission",
        "LoadScene Map1Harbor", "MarkSceneLoaded", "MarkLoaderFinished"};
    const PathCase cases[] = {
        {"menu offline", false, true,
         Join({kCreation, kServices, kAfterSignIn, {"StartShopOnReconnect"}, menuEnd})},
        {"menu online", true, true,
         Join({kCreation, kServices, {"AuthenticatePlayer(silent)"}, kAfterSignIn, {"InitShop"}, menuEnd})},
        {"tutorial offline", false, false,
         Join({kCreation, kServices, kAfterSignIn, {"StartShopOnReconnect"}, tutorialEnd})},
        {"tutorial online", true, false,
         Join({kCreation,
               kServices,
               {"AuthenticatePlayer(silent)"},
               kAfterSignIn,
               {"InitShop"},
               tutorialEnd})},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameStatics();
        // A fresh script for each case, held by both the loader's static and the fixture, so no
        // call or answer carries over from the case before.
        MainLoader::services = script = std::make_shared<ScriptedServices>();
        script->connected = c.online;
        script->menuReached = c.menu;
        MakeLoader();
        // Long enough for the wait for the saved state, which on a signed-in start ends between
        // 11.5 and 12.5 seconds.
        RunSeconds(20);
        EXPECT_EQ(script->calls, c.expected);
        EXPECT_TRUE(Global::dataLoaded);
        // The menu path ends with the slide; the tutorial path waits for its map's set-up.
        EXPECT_EQ(static_cast<bool>(loader), !c.menu);
        if (c.menu) {
            EXPECT_EQ(engine::Prefs::GetInt("GamePadEnabled"), 1);
            EXPECT_TRUE(Global::canResetCounter);
            // The lock taken at creation is given back.
            EXPECT_EQ(Global::animationCounter(), 0);
        }
        // A loader still waiting for its map survives scene loads and would run on into the next
        // case, so it is removed at once rather than at the end of a frame.
        if (loader) engine::DestroyImmediate(loader->gameObject());
    }
}

TEST_F(StartUpSequenceTest, TheTutorialPathOpensWhenTheMapIsSetUpAndEndsWithTheSlide) {
    MainLoader& made = MakeLoader();
    const float topStart = made.stoneTop->transform().localPosition().y;
    RunSeconds(20);
    ASSERT_TRUE(loader);
    // From here on the list holds only what the hand-over and the slide cause.
    script->calls.clear();

    // No frame runs between this and the next check, so both calls and the release of the menu
    // lock have to happen within the raise itself.
    LoaderHandOver::RaiseOnEnd(nullptr, 7);
    EXPECT_EQ(script->calls, (Calls{"StartGame", "SoundTutorialFix"}));
    EXPECT_EQ(Global::animationCounter(), 0);
    // The slide lasts more than half a second and at most one: after 30 frames the top stone has
    // risen and the loader is still there, after 60 the loader is gone.
    RunSeconds(0.5f);
    EXPECT_TRUE(loader);
    // The reference is good only while the loader lives, so it is not used after the next run.
    EXPECT_GT(made.stoneTop->transform().localPosition().y, topStart);
    RunSeconds(0.5f);
    EXPECT_FALSE(loader);
    // Control is given to the player at the slide's end and not at the hand-over.
    EXPECT_EQ(script->calls, (Calls{"StartGame", "SoundTutorialFix", "EnableInGameControl"}));
}

// A first scene whose builder throws, and what the start-up does about it.
struct BrokenStart {
    bool menu;  // the menu path, else the tutorial path
    bool brokenMap;
    bool brokenMenu;
    Calls end;   // the calls from the first scene's load on
    bool quits;  // no scene to go on with
    int builds;  // of the broken scenes, each at most once
};

class BrokenStartTest : public StartUpSequenceTest {
protected:
    // Runs one start with the chosen builders broken and checks the calls from the first scene's
    // load on, the number of builds, the error lines, the quit and the scene left standing.
    void ExpectGivesUp(const BrokenStart& c) {
        // The quit state is shared by the whole process: cleared here so an earlier request cannot
        // count, and again at the end for the next test.
        engine::Application::ClearQuitState();
        // Makes a builder that counts its run before it throws. The name is kept as a pointer,
        // which is fine for the string literals passed below.
        const auto broken = [this](const char* name) {
            return [this, name] {
                ++builds;
                throw std::invalid_argument(std::string(name) + ": a route names no point \"p9\"");
            };
        };
        // Takes the place of the working builder the fixture registered under the same name.
        if (c.brokenMap) engine::SceneManager::RegisterScene("Map1Harbor", broken("map"));
        if (c.brokenMenu) engine::SceneManager::RegisterScene("MenuNEW", broken("menu"));
        script->menuReached = c.menu;
        // The errors are expected, so they go to the capture only; standard error is turned back
        // on right after the run.
        engine::SetLogToStandardError(false);
        engine::LogCapture log;
        MakeLoader();
        RunSeconds(20);
        engine::SetLogToStandardError(true);
        // If the first scene was never asked for, this is the end of the list and the comparison
        // fails on an empty tail.
        const auto first = std::find(script->calls.begin(), script->calls.end(),
                                     c.menu ? "LoadScene MenuNEW" : "LoadScene Map1Harbor");
        EXPECT_EQ(Calls(first, script->calls.end()), c.end);
        EXPECT_EQ(builds, c.builds) << "a failed build is not tried again";
        // With map and menu both broken that is 2 builds and the quit, 3 lines; with only the map
        // broken it is 1 line and no quit.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.builds + (c.quits ? 1 : 0))
            << "one line a failed build, and the quit";
        EXPECT_EQ(engine::Application::quitRequested(), c.quits);
        // Holds even when the menu opened in the map's place and no quit was asked for: the
        // failure still shows in the exit code.
        EXPECT_EQ(engine::Application::exitCode(), 1) << "the run reports the failure";
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.quits ? "" : "MenuNEW");
        engine::Application::ClearQuitState();
    }

    int builds = 0;
};

TEST_F(BrokenStartTest, ATutorialMapThatCannotBeBuiltGivesTheStartUpUpToTheMenu) {
    // The menu is loaded in the map's place and the error shown, then come the menu path's usual
    // closing calls. The wipe lies before the first load and so is not part of this list.
    ExpectGivesUp({false,
                   true,
                   false,
                   {"LoadScene Map1Harbor", "LoadScene MenuNEW", "ShowSceneError", "MarkSceneLoaded",
                    "MarkLoaderFinished", "InitMainMenu"},
                   false,
                   1});
    EXPECT_FALSE(loader) << "the stones opened over the menu";
}

TEST_F(BrokenStartTest, WithoutAMenuThatBuildsTheProgramQuits) {
    // With no scene standing neither ShowSceneError nor InitMainMenu is called, yet the scene and
    // the loader are still marked, as on a good start.
    ExpectGivesUp({false,
                   true,
                   true,
                   {"LoadScene Map1Harbor", "LoadScene MenuNEW", "MarkSceneLoaded", "MarkLoaderFinished"},
                   true,
                   2});
}

TEST_F(BrokenStartTest, AMenuThatCannotBeBuiltOnTheMenuPathEndsTheProgram) {
    // The menu is itself the last resort, so its failure is not followed by a second load: one
    // build, then the quit.
    ExpectGivesUp(
        {true, false, true, {"LoadScene MenuNEW", "MarkSceneLoaded", "MarkLoaderFinished"}, true, 1});
}

// A start-up step that throws stops the whole sequence: the program ends with
// the failure and its message instead of showing the stones until its limit.
TEST_F(StartUpSequenceTest, AStartUpStepThatThrowsEndsTheProgramWithItsMessage) {
    script->tablesThrow = true;
    engine::LogCapture log;
    MakeLoader();
    RunSeconds(20);
    EXPECT_TRUE(script->Called("LoadTables"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 1);
    // The middle of the line is the exception's own text, as Throwing gives it, between the
    // loader's prefix and its ending.
    EXPECT_TRUE(
        log.Contains("[MainLoader] the start-up failed: Raw/guns: no column \"dmg\": the program quits"));
    EXPECT_FALSE(script->Called("LoadScene MenuNEW")) << "nothing after the failed step";
    engine::Application::ClearQuitState();
}

TEST_F(StartUpSequenceTest, StonesOpeningBeforeTheAdvertsReportStillEndTheAdvertsLoadingMode) {
    // The sequence now stands in its wait for the adverts when the map reports, which is the case
    // where the stones open first.
    script->advertsFinished = false;
    MakeLoader();
    RunSeconds(15);
    ASSERT_TRUE(script->Called("MarkSceneLoaded"));
    EXPECT_FALSE(script->Called("MarkLoaderFinished"));
    LoaderHandOver::RaiseOnEnd(nullptr, 7);
    RunSeconds(1);
    EXPECT_FALSE(loader);
    // Exactly one: the opening makes the call the interrupted wait had not reached, and nothing
    // makes it a second time.
    EXPECT_EQ(script->Count("MarkLoaderFinished"), 1);
    // The adverts were only late. Their bound had not run out, so they stay on.
    EXPECT_FALSE(script->Called("DisableAdverts"));
}

struct SilentService {
    const char* name;
    // A plain function pointer, so the lambdas below may capture nothing; the script they change
    // comes in as the argument.
    void (*silence)(ScriptedServices&);
    const char* afterwards;  // a call that shows the sequence went on
    const char* fallback;    // what stands in for the answer, or none
};

TEST_F(StartUpSequenceTest, AServiceThatNeverAnswersIsGivenUpAfterItsBound) {
    const SilentService cases[] = {
        {"sign-in",
         [](ScriptedServices& s) {
             s.connected = true;
             s.signInAnswers = false;
         },
         "LoadEnemiesOnMap", "SignInTimedOut"},
        {"fonts", [](ScriptedServices& s) { s.fontsCached = false; }, "InitAdverts", nullptr},
        {"content tables", [](ScriptedServices& s) { s.tablesLoaded = false; }, "GlobalLateInit", nullptr},
        {"age-tag readiness", [](ScriptedServices& s) { s.ageReady = false; }, "StartDelayedRequests",
         nullptr},
        {"age-tag configuration", [](ScriptedServices& s) { s.ageConfigured = false; },
         "StartDelayedRequests", nullptr},
        {"advert initialisation",
         [](ScriptedServices& s) {
             s.advertsFinished = false;
             // InitMainMenu is called on the menu path only, so this case needs it to have a call
             // to look for.
             s.menuReached = true;
         },
         "InitMainMenu", "DisableAdverts"},
    };
    for (const SilentService& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameStatics();
        MainLoader::services = script = std::make_shared<ScriptedServices>();
        // Takes the wait for the saved state out of the timing; otherwise its own seconds would
        // hide how long the silent service was waited for.
        script->prefsAtOnce = true;
        c.silence(*script);
        MakeLoader();
        // The first check falls at 9.5 seconds and the second at 34.5, so each service has to be
        // given up somewhere between the two.
        RunSeconds(9.5f);
        EXPECT_FALSE(script->Called(c.afterwards)) << "went on before the bound";
        RunSeconds(25);
        EXPECT_TRUE(script->Called(c.afterwards));
        if (c.fallback != nullptr) {
            EXPECT_TRUE(script->Called(c.fallback));
        }
        if (loader) engine::DestroyImmediate(loader->gameObject());
    }
}

TEST_F(StartUpSequenceTest, TheAgeWindowWaitsForThePlayerWithoutABound) {
    script->ageGate = true;
    MainLoader& made = MakeLoader();
    // Far past the 34.5 seconds within which the silent services above are given up.
    RunSeconds(60);
    EXPECT_TRUE(made.AgeTagWindow->gameObject().activeSelf());
    EXPECT_FALSE(script->Called("StartDelayedRequests"));
    ASSERT_TRUE(engine::UiTester::ChooseOption(*made.AgeTagWindow->day, 1));
    ASSERT_TRUE(engine::UiTester::ChooseOption(*made.AgeTagWindow->month, 1));
    ASSERT_TRUE(engine::UiTester::ChooseOption(*made.AgeTagWindow->year, 31));
    // Called directly because the window made in MakeLoader has no button; the next test clicks
    // the real one.
    made.AgeTagWindow->SetAge();
    RunSeconds(2);
    EXPECT_TRUE(script->Called("StartDelayedRequests"));
    EXPECT_FALSE(made.AgeTagWindow->gameObject().activeSelf());
}

// A first start offline on a fresh data folder: the age gate's built-in
// default is in force, so the content pack's window opens blank and holds
// the start-up until the player gives a birth date; a stored age, 0
// included, never shows it again.
TEST_F(StartUpSequenceTest, OnAFreshDataFolderTheRealAgeWindowHoldsTheStartUpUntilAnAgeIsGiven) {
    const engine::testing::TempFolder data;
    ASSERT_TRUE(engine::Application::SetPersistentDataPath(data.path().string()));
    const std::filesystem::path previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    // The order matters, as the settings are not reset between the passes: the fresh folder has to
    // come first.
    for (const bool ageStored : {false, true}) {
        SCOPED_TRACE(ageStored ? "an age of 0 stored" : "a fresh data folder");
        ResetGameStatics();
        MainLoader::services = script = std::make_shared<ScriptedServices>();
        script->realAgeGate = true;
        AdParameters::current.isConnected = [] { return false; };
        // A returning player: the tutorial path would wipe the stored settings.
        if (ageStored) {
            // Replaces the 20 given in the first pass. Zero is the edge case, since a test for an
            // age above zero would take it for no answer and open the window again.
            AgeTagManager::SetAge(0);
            script->menuReached = true;
        }
        MainLoader& made = MakeLoader();
        // The hand-made window goes and the content pack's takes its place before the first frame,
        // so the loader never works with the old one.
        engine::DestroyImmediate(made.AgeTagWindow->gameObject());
        AgeTagWindowExample& window = content::BuildAgeTagWindow(made.gameObject());
        made.AgeTagWindow = window;
        // The window is a child of the loader, which goes once the start-up is over.
        const engine::Ref<AgeTagWindowExample> shown(window);
        RunSeconds(60);
        ASSERT_TRUE(AgeTagManager::isConfigSet);
        EXPECT_TRUE(AgeTagManager::GetCurrentConfig().SystemEnabled) << "the built-in default gates";
        if (ageStored) {
            // On this path the loader may already be gone and the window with it, so it is looked
            // at through the reference that can tell, not through the plain one.
            EXPECT_TRUE(shown.Get() == nullptr || !shown->gameObject().activeSelf());
            EXPECT_TRUE(script->Called("StartDelayedRequests"));
            EXPECT_EQ(AgeTagManager::GetAge(), 0);
        } else {
            EXPECT_TRUE(window.gameObject().activeSelf());
            EXPECT_FALSE(script->Called("StartDelayedRequests"));
            EXPECT_EQ(window.year->value(), 0) << "nothing pre-selected";
            ASSERT_TRUE(engine::UiTester::ChooseOption(*window.day, 1));
            ASSERT_TRUE(engine::UiTester::ChooseOption(*window.month, 1));
            // Entry 0 is the blank and entry 1 this year, so entry 21 lies twenty years back. With
            // 1 January as the birthday the age is 20 on whatever day the test runs.
            ASSERT_TRUE(engine::UiTester::ChooseOption(*window.year, 21));
            auto* confirm =
                window.gameObject().transform().Find("Confirm")->gameObject().GetComponent<engine::Button>();
            ASSERT_TRUE(engine::UiTester::Click(*confirm));
            EXPECT_EQ(AgeTagManager::GetAge(), 20) << "born on 1 January twenty years ago";
            RunSeconds(2);
            EXPECT_FALSE(window.gameObject().activeSelf());
            EXPECT_TRUE(script->Called("StartDelayedRequests"));
        }
        if (loader) engine::DestroyImmediate(loader->gameObject());
    }
    engine::Resources::SetContentRoot(previousRoot);
    (void)engine::Application::SetPersistentDataPath("");
}

// The real advert manager through the start-up, offline and online (every
// request answered with an error): the back end is chosen before the delayed
// requests, the requests wait for them, the scene-loaded mark comes before
// the wait for the initialisation, and the loader's end makes the in-game
// unit the main one. The adverts are never switched off.
TEST_F(StartUpSequenceTest, TheRealAdvertManagerGoesThroughItsLifecycleInTheStartUpsOrder) {
    const std::filesystem::path previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    // The SDK's callbacks (a failed load switches the main interstitial) reach
    // the game in the same frame on every run, as in a replay: on its own
    // thread a callback's frame would follow the machine's speed.
    engine::MobileAds::SetLockstep(true);
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        engine::WebAnswers::Answer("https://nowhere.invalid/", engine::WebAnswer::Error("no such host"));
        engine::Application::SetInternetReachability(
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable);
        MainLoader::services = script = std::make_shared<ScriptedServices>();
        script->realAdverts = true;
        script->menuReached = true;
        AgeTagManager::SetAge(30);  // no age window
        engine::LogCapture log;
        MakeLoader();
        RunSeconds(40);
        EXPECT_TRUE(log.Contains("[MainLoader] adverts ready: AdMob")) << "the back end is told";
        // Leaves only the advert steps of the list. The states are found by the lower-case
        // "requests", which does not match "StartDelayedRequests", so that call is named on its
        // own; rfind from position 0 tests for a prefix. DisableAdverts is picked although it is
        // not expected, so that it would break the comparison.
        const Calls adverts = [this] {
            Calls picked;
            for (const std::string& call : script->calls) {
                if (call == "InitAdverts" || call == "StartDelayedRequests" ||
                    call.find("requests") != std::string::npos || call == "MarkSceneLoaded" ||
                    call == "AdvertInitFinished" || call.rfind("MarkLoader", 0) == 0 ||
                    call.rfind("loader finished", 0) == 0 || call == "DisableAdverts")
                    picked.push_back(call);
            }
            return picked;
        }();
        EXPECT_EQ(adverts, (Calls{"InitAdverts", "StartDelayedRequests",
                                  "before requests: age gate 1, back end 1, requests 0, in-game unit 0",
                                  "after requests: age gate 1, back end 1, requests 1, in-game unit 0",
                                  "MarkSceneLoaded", "AdvertInitFinished", "MarkLoaderFinished",
                                  "loader finished: age gate 1, back end 1, requests 1, in-game unit 1"}));
        ASSERT_NE(AdManager::Instance(), nullptr);
        EXPECT_TRUE(AdManager::Instance()->AdsEnabled());
        if (loader) engine::DestroyImmediate(loader->gameObject());
        // The manager outlives the loader, so it is removed by hand before the next pass sets up
        // its own.
        engine::DestroyImmediate(AdManager::Instance()->gameObject());
    }
    // The web table, the platform and the back ends' statics go back for the next test.
    engine::MobileAds::SetLockstep(false);
    ads_testing::ResetAdsStatics();
    engine::Resources::SetContentRoot(previousRoot);
}

// A configuration from which no rules can be chosen for the device: the
// initialisation never answers, so after the loader's bound the adverts are
// off for the run, and the menu opens all the same.
TEST_F(StartUpSequenceTest, WithoutAdvertRulesTheStartUpTurnsAdvertsOffAfterItsBound) {
    const std::filesystem::path previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    ads_testing::ResetAdsStatics();
    engine::WebAnswers::Answer("https://nowhere.invalid/", engine::WebAnswer::Error("no such host"));
    // The stored text can be read, but its list of country groups is empty, so there is no group
    // to take rules from.
    engine::Prefs::SetString(AdConfigDownloader::ConfigKey, R"({"id": "no rules", "countryGroups": []})");
    MainLoader::services = script = std::make_shared<ScriptedServices>();
    script->realAdverts = true;
    script->menuReached = true;
    AgeTagManager::SetAge(30);
    MakeLoader();
    // Longer than the bound on the adverts, so the menu can be expected to stand by the end.
    RunSeconds(40);
    EXPECT_TRUE(script->Called("DisableAdverts"));
    EXPECT_TRUE(script->Called("InitMainMenu"));
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_FALSE(AdManager::Instance()->AdsEnabled());
    EXPECT_FALSE(AdManager::Instance()->IsRewardedVideoReady());
    if (loader) engine::DestroyImmediate(loader->gameObject());
    engine::DestroyImmediate(AdManager::Instance()->gameObject());
    ads_testing::ResetAdsStatics();
    engine::Resources::SetContentRoot(previousRoot);
}

TEST_F(StartUpSequenceTest, ASignedInStartWaitsOutTheSavedStateBeforeTheLocalCopy) {
    script->connected = true;
    MakeLoader();
    // The sign-in itself succeeds at once but does not mark the state loaded, so the loader goes
    // on waiting for it. At 11.5 seconds it has not yet fallen back to the local copy; one second
    // later it has.
    RunSeconds(11.5f);
    EXPECT_TRUE(script->Called("AuthenticatePlayer(silent)"));
    EXPECT_FALSE(script->Called("LoadPrefsLocal(true)"));
    RunSeconds(1);
    EXPECT_TRUE(script->Called("LoadPrefsLocal(true)"));
}

TEST_F(StartUpSequenceTest, AnEntryAdvertDefersTheMenusOpeningToItsContinuation) {
    script->menuReached = true;
    script->entryAdvert = true;
    std::function<void()> continuation;
    static const int kListener = 0;
    // Keeps the continuation instead of running it, as an advert still on the screen would.
    MainLoader::ShowEntry.Add(
        kListener, [&continuation](std::function<void()> next) { continuation = std::move(next); });
    MakeLoader();
    RunSeconds(20);
    ASSERT_TRUE(continuation);
    // The loader has to stay alive as long as the continuation is out, since calling it is what
    // opens the stones.
    EXPECT_TRUE(loader);
    EXPECT_FALSE(script->Called("MarkLoaderFinished"));
    continuation();
    RunSeconds(1);
    EXPECT_FALSE(loader);
    // The closing steps run once, from the continuation, and not also from the sequence that
    // handed it out.
    EXPECT_EQ(script->Count("MarkLoaderFinished"), 1);
    EXPECT_TRUE(script->Called("InitMainMenu"));
}

struct WipeCase {
    const char* name;
    bool unreadableRecord;
};

// The age and the policy answer survive the wipe either way: a new player
// answered them at this very start and is not asked again at the next. The
// advert rules this start downloaded stay for an offline next start.
TEST_F(StartUpSequenceTest, TheTutorialWipeKeepsThePlayersAnswersTheAdvertRulesAndAnUnreadableRecord) {
    const WipeCase cases[] = {{"an unreadable record kept", true}, {"a plain new player", false}};
    for (const WipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        MainLoader::services = script = std::make_shared<ScriptedServices>();
        if (c.unreadableRecord)
            engine::Prefs::SetString(PlayerPrefsController::unreadablePrefsName, "{broken");
        engine::Prefs::SetInt("UserAge", 34);
        engine::Prefs::SetString("adContentFiltering", "MA");
        engine::Prefs::SetString("AdConfig", R"({"downloaded": true})");
        engine::Prefs::SetInt(Vexmo::Other::Info::PrivacyPolicy::kAcceptedKey, 1);
        // A setting on no list of things to keep: its loss shows that the wipe really ran and the
        // other keys were spared by choice.
        engine::Prefs::SetInt("SomeSetting", 5);
        MakeLoader();
        RunSeconds(20);
        ASSERT_TRUE(script->Called("DeleteAll"));
        EXPECT_FALSE(engine::Prefs::HasKey("SomeSetting"));
        // Works both ways: the unreadable record is still there when there was one, and the wipe
        // does not make up an empty one when there was none.
        EXPECT_EQ(engine::Prefs::HasKey(PlayerPrefsController::unreadablePrefsName), c.unreadableRecord);
        EXPECT_EQ(engine::Prefs::GetInt("UserAge", -1), 34);
        EXPECT_EQ(engine::Prefs::GetString("adContentFiltering"), "MA") << "the filter of that age";
        EXPECT_EQ(engine::Prefs::GetString("AdConfig"), R"({"downloaded": true})") << "the last good rules";
        EXPECT_EQ(engine::Prefs::GetInt(Vexmo::Other::Info::PrivacyPolicy::kAcceptedKey), 1);
        if (loader) engine::DestroyImmediate(loader->gameObject());
    }
}

// A record with progress whose tutorial stands before the menu (its state
// read as the basics) is no new player's: the tutorial mission loads on it,
// and nothing stored is wiped.
TEST_F(StartUpSequenceTest, ARecordWithProgressIsNeverWipedForTheTutorial) {
    ResetGameStatics();
    engine::Prefs::ResetForTesting();
    MainLoader::services = script = std::make_shared<ScriptedServices>();
    script->recordProgress = true;
    engine::Prefs::SetInt("SomeSetting", 5);
    MakeLoader();
    RunSeconds(20);
    // Shows that the sequence got past the place where the wipe would have been, so the two
    // missing calls below mean it was skipped and not merely not reached.
    ASSERT_TRUE(script->Called("SelectTutorialMission"));
    EXPECT_FALSE(script->Called("DeleteAll"));
    EXPECT_FALSE(script->Called("ResetRecord"));
    EXPECT_EQ(engine::Prefs::GetInt("SomeSetting", -1), 5);
    if (loader) engine::DestroyImmediate(loader->gameObject());
}

}  // namespace
