// Optional modules by class name: the absent mediation module stays absent and
// every caller falls back; a registered module is made, run and hooked by
// name; the locale plugin is bound once and asked every time.

#include "game/ads/module_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/android_bridge.h"
#include "game/ads/locale_getter.h"
#include "game/ads/logger.h"
#include "tests/ads/ads_test_support.h"

namespace {

using engine::RuntimePlatform;

// These names are only lookup keys in the manager's registry and need not match a C++ type. The
// log checks below repeat them letter for letter, so a renamed key has to change there too.
constexpr const char* kBackEndClass = "Test.Ads.FakeModule";
constexpr const char* kPlainClass = "Test.Ads.PlainObject";

// Both bases matter: a registered factory returns a ModuleObject, and InitModule takes the object
// as the back end only when it is an IAdSetter as well. The overrides do nothing, because the
// tests look at loading and calling by name and not at ads.
class FakeModule final : public ModuleObject, public IAdSetter {
public:
    void Init(std::string_view, std::string_view, std::string_view, std::string_view,
              std::string_view) override {}
    void LoadBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void FetchInterstitial() override {}
    void ShowInterstitial() override {}
    bool IsInterstitialLoaded() override { return false; }
    void SwitchMainInterstitialToIngame() override {}
    bool IsIngameInterstitialMain() override { return false; }
    void FetchRewardedVideo() override {}
    void ShowRewardedVideo() override {}
    bool IsRewardedVideoLoaded() override { return false; }
    std::string GetDebugString() override { return "\nFake module"; }

    // Filled by the registered "Receive" method, in argument order, so a test can read back what
    // RunMethod passed on.
    std::vector<int> received;
};

// Can be created like any module but is no IAdSetter, which makes it the case where creation works
// and InitModule still fails.
class PlainObject final : public ModuleObject {};

class ModuleManagerTest : public ::testing::Test {
protected:
    // The statics are reset before the two classes are registered, so each test starts with both
    // classes known and no module loaded.
    ModuleManagerTest() {
        ads_testing::ResetAdsStatics();
        ModuleClass module;
        module.create = [] { return std::make_unique<FakeModule>(); };
        // RunMethod hands its arguments over as std::any, and any_cast<int> throws on any other
        // held type. Callers of "Receive" must therefore pass plain ints.
        module.methods["Receive"] = [](ModuleObject* self, const std::vector<std::any>& parameters) {
            auto* fake = dynamic_cast<FakeModule*>(self);
            for (const std::any& p : parameters) fake->received.push_back(std::any_cast<int>(p));
        };
        // Joining an event only stores the handler in the fixture. Nothing runs it until a test
        // calls it, so joining and raising can be checked apart.
        auto addTo = [this](std::function<void()> handler) { handlers.push_back(std::move(handler)); };
        module.events["onReady"] = {ModuleClass::EventType::Action, addTo};
        module.events["onAsk"] = {ModuleClass::EventType::WithResult, addTo};
        // This entry gets the same working adder as the good event. If the manager skipped its
        // check of the event type, the handler would turn up in handlers and the test would see
        // it.
        module.events["notAnEvent"] = {ModuleClass::EventType::NotADelegate, addTo};
        ModuleManager::RegisterClass(kBackEndClass, module);
        ModuleManager::RegisterClass(kPlainClass, {[] { return std::make_unique<PlainObject>(); }, {}, {}});
    }
    // The registered events hold a pointer to this fixture, so the classes must leave the registry
    // before the fixture is gone.
    ~ModuleManagerTest() override {
        ModuleManager::UnregisterClass(kBackEndClass);
        ModuleManager::UnregisterClass(kPlainClass);
        ads_testing::ResetAdsStatics();
    }

    std::vector<std::function<void()>> handlers;  // what joined the fake module's events
};

TEST_F(ModuleManagerTest, TheMediationModuleIsAbsentAndEveryCallerFallsBack) {
    const Logger::Capture capture;
    EXPECT_FALSE(ModuleManager::InitModule(ModuleManager::kHeyzapManagerClass));
    EXPECT_EQ(ModuleManager::GetModuleIAdSetter(), nullptr);
    EXPECT_TRUE(capture.Holds("Init of module: Vexmo.Ads.Internal.HeyzapManager failed."));

    ModuleManager::RunMethod(ModuleManager::kHeyzapManagerClass, "SetDebug");
    EXPECT_TRUE(
        capture.Holds("[VexmoAdsModuleManager] Type for class name Vexmo.Ads.Internal.HeyzapManager "
                      "not found. Abortning invoke method SetDebug"));

    // Stays false to show that a handler for an absent class is dropped, not run at once as a
    // substitute.
    bool called = false;
    ModuleManager::HookUpDelegate(ModuleManager::kHeyzapListenerClass, "onInterstitialReceivedEvent",
                                  [&] { called = true; });
    EXPECT_TRUE(capture.Holds("onInterstitialReceivedEvent"));
    EXPECT_FALSE(called);
    // GetClass is stricter than the calls above: for an unknown name it throws, where InitModule
    // returns false and RunMethod only logs.
    EXPECT_THROW((void)ModuleManager::GetClass<FakeModule>(ModuleManager::kHeyzapManagerClass),
                 std::logic_error);
}

TEST_F(ModuleManagerTest, AClassThatIsNotABackEndFailsAndLeavesNone) {
    // A real back end is loaded and then reset first, so the null back end below is checked after
    // one has existed and not just in a fresh process.
    ASSERT_TRUE(ModuleManager::InitModule(kBackEndClass));
    ModuleManager::ResetForTesting();
    const Logger::Capture capture;
    EXPECT_FALSE(ModuleManager::InitModule(kPlainClass));
    EXPECT_EQ(ModuleManager::GetModuleIAdSetter(), nullptr);
    EXPECT_TRUE(capture.Holds("Init of module: Test.Ads.PlainObject failed."));
    // Nothing loaded, so a method of the registered module has no object to run on.
    ModuleManager::RunMethod(kBackEndClass, "Receive", {1});
    // Only the level of the newest entry is checked here, so the wording of this message may
    // change freely.
    EXPECT_EQ(capture.Entries().back().level, Logger::Level::Error);
}

TEST_F(ModuleManagerTest, ALoadedModuleIsTheBackEndAndRunsMethodsByName) {
    const Logger::Capture capture;
    ASSERT_TRUE(ModuleManager::InitModule(kBackEndClass));
    EXPECT_TRUE(capture.Holds("Init of module: Test.Ads.FakeModule success."));
    // This is the loaded object itself, so what "Receive" stores through RunMethod can be read
    // from it further down.
    const std::shared_ptr<IAdSetter> backEnd = ModuleManager::GetModuleIAdSetter();
    ASSERT_NE(backEnd, nullptr);
    EXPECT_EQ(backEnd->GetDebugString(), "\nFake module");

    ModuleManager::RunMethod(kBackEndClass, "Receive", {4, 2});
    // An unknown method name is logged and otherwise ignored: the values received stay at 4 and 2.
    ModuleManager::RunMethod(kBackEndClass, "Missing");
    EXPECT_EQ(dynamic_cast<FakeModule&>(*backEnd).received, (std::vector<int>{4, 2}));
    EXPECT_TRUE(
        capture.Holds("Method Missing for class name Test.Ads.FakeModule not found. Abortning invoke."));

    const std::unique_ptr<FakeModule> another = ModuleManager::GetClass<FakeModule>(kBackEndClass);
    ASSERT_NE(another, nullptr);
    // The cast gives both sides the same base type, so the addresses of the same subobject are
    // compared. A difference then means a separate object, owned by the caller and not by the
    // manager.
    EXPECT_NE(static_cast<IAdSetter*>(another.get()), backEnd.get()) << "a new object each time";
    // The name is registered but its object is not a FakeModule, and that gives null, while an
    // unregistered name throws.
    EXPECT_EQ(ModuleManager::GetClass<FakeModule>(kPlainClass), nullptr);
}

TEST_F(ModuleManagerTest, OnlyAParameterlessEventWithoutResultTakesAHandler) {
    struct Case {
        const char* event;
        const char* error;  // empty: joined
    };
    // One accepted event and three refusals: an event with a result, a member that is no delegate,
    // and a name that was never registered.
    const Case cases[] = {{"onReady", ""},
                          {"onAsk", "Delegate has a return type."},
                          {"notAnEvent", "Not a delegate."},
                          {"onGone", "Event onGone for class name Test.Ads.FakeModule not found."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The cases share one fixture, so a handler joined by an earlier case has to go before the
        // counts below mean anything.
        handlers.clear();
        int calls = 0;
        const Logger::Capture capture;
        ModuleManager::HookUpDelegate(kBackEndClass, c.event, [&] { ++calls; });
        if (*c.error == '\0') {
            ASSERT_EQ(handlers.size(), 1U);
            // Running the stored handler proves that the caller's own function was joined: calls
            // goes from 0 to 1.
            handlers[0]();
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(capture.Entries().empty());
        } else {
            EXPECT_TRUE(handlers.empty());
            EXPECT_TRUE(capture.Holds(c.error));
        }
    }
}

// Counts the calls in the bridge's log whose whole text matches, so a different class, method or
// argument list counts as none.
int LocaleCalls() {
    const std::vector<std::string> calls = engine::AndroidBridge::CallTexts();
    return static_cast<int>(
        std::count(calls.begin(), calls.end(),
                   "CallStatic com.corvanta.localegetter.KeltoPlugin.getCurrentLocaleString()"));
}

TEST_F(ModuleManagerTest, TheLocaleIsAskedOfThePluginEveryTimeThroughOneBinding) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    const std::optional<std::string> first = LocaleGetter::GetLocale();
    const std::optional<std::string> second = LocaleGetter::GetLocale();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, "en-US");
    EXPECT_EQ(second, first);
    // Two questions give two plugin calls but, as checked below, one FindClass: the binding is
    // kept while the answer is not.
    EXPECT_EQ(LocaleCalls(), 2);
    const std::vector<std::string> calls = engine::AndroidBridge::CallTexts();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "FindClass com.corvanta.localegetter.KeltoPlugin"), 1);
}

TEST_F(ModuleManagerTest, WithoutABridgeOrAPluginTheLocaleIsNone) {
    engine::Application::SetPlatform(RuntimePlatform::LinuxEditor);
    EXPECT_EQ(LocaleGetter::GetLocale(), std::nullopt);
    // In the editor the bridge is not even tried, so the missing locale does not come from a
    // failed call.
    EXPECT_EQ(LocaleCalls(), 0);

    // The plugin is bound once and kept, so the second half needs a reset to make the lookup
    // happen again, this time with the class gone.
    ads_testing::ResetAdsStatics();
    engine::Application::SetPlatform(RuntimePlatform::Android);
    engine::AndroidBridge::Unregister(LocaleGetter::kPluginClass);
    const Logger::Capture capture;
    EXPECT_EQ(LocaleGetter::GetLocale(), std::nullopt);
    // The Java exception ends up in the log and the caller just gets no locale.
    EXPECT_TRUE(capture.Holds("ClassNotFoundException"));
}

}  // namespace
