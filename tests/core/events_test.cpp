/*
 * Checks how notifications reach their listeners: from an EventDelegate to its handlers, from the
 * reset registry to its entries, and from the engine's pause, focus and quit calls to the
 * dispatcher's static events. Listeners write to one shared list, Heard, which the tests compare
 * with the expected order. An event walks its handlers as they stood when the raise began, while
 * the registry walks its live list by index, so changes made during a walk act differently. Both
 * skip destroyed components, and in both an exception ends the walk and reaches the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/format.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/event_delegate.h"
#include "game/core/reset_handler.h"
#include "tests/core/core_test_support.h"

namespace coretest {
namespace {

using EventExtensions::EventDelegate;

// A static inside a function, so that free functions and captureless lambdas can log to it as well
// as objects.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

struct Ear {
    explicit Ear(std::string n) : name(std::move(n)) {}
    void Hear() { Heard().push_back(name); }
    void Other() { Heard().push_back(name + " other"); }
    // Logs all three arguments in order, so a lost or swapped one shows in the text.
    void Take(int a, const std::string& b, float c) {
        Heard().push_back(name + engine::Format(" {0} {1} {2}", a, b, c));
    }
    std::string name;
};

// Unlike Ear, this is an engine object, so an event can find out that it has been destroyed.
class EarComponent final : public engine::Component {
public:
    void Hear() { Heard().push_back("component"); }
};

void FreeHear() {
    Heard().push_back("free");
}

class EventsTest : public CoreTest {
protected:
    // The log outlives each test, so it is emptied here, after the base fixture has reset the
    // framework.
    EventsTest() { Heard().clear(); }
};

// Removal matches object and method together and searches from the end. The entries a, b, a, a
// other, free lose the third and the last, which leaves a, b, a other; had the first a gone, the
// log would read b, a, a other.
TEST_F(EventsTest, HandlersRunInOrderAddedAndRemovalTakesTheLastOccurrence) {
    Ear a("a");
    Ear b("b");
    EventDelegate<> event;
    EXPECT_TRUE(event.IsNone());
    event.Add(a, &Ear::Hear);
    event.Add(b, &Ear::Hear);
    event.Add(a, &Ear::Hear);
    event.Add(a, &Ear::Other);
    event.Add(&FreeHear);
    Fire(event);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a", "b", "a", "a other", "free"}));

    Heard().clear();
    event.Remove(a, &Ear::Hear);  // the third entry, not the first
    event.Remove(&FreeHear);
    Fire(event);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a", "b", "a other"}));
}

TEST_F(EventsTest, AnEventWhoseHandlersAreAllRemovedIsNoneAgain) {
    Ear a("a");
    EventDelegate<> event;
    // Raising an event without handlers is allowed and does nothing.
    Fire(event);
    event.Remove(a, &Ear::Hear);  // never added: nothing happens
    event.Add(a, &Ear::Hear);
    event.Remove(a, &Ear::Other);  // another method of the same object stays
    EXPECT_FALSE(event.IsNone());
    event.Remove(a, &Ear::Hear);
    EXPECT_TRUE(event.IsNone());
    Fire(event);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(EventsTest, KeyedCallablesAreRemovedByTheirKeyAndPassEveryArgument) {
    Ear key("key");
    Ear other("other");
    EventDelegate<int, const std::string&, float> event;
    // A lambda cannot be compared with another, so the key object stands for it when it is
    // removed.
    event.Add(key, [](int a, const std::string& b, float c) {
        Heard().push_back(engine::Format("lambda {0} {1} {2}", a, b, c));
    });
    event.Add(other, &Ear::Take);
    Fire(event, 3, std::string("x"), 0.5f);
    event.Remove(key);
    // With the key's lambda gone, only the other handler hears this raise, which is why the
    // expected log has three entries and not four.
    event.Fire(4, "y", 1.5f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"lambda 3 x 0.5", "other 3 x 0.5", "other 4 y 1.5"}));
}

TEST_F(EventsTest, AFailingHandlerStopsTheOthersAndReachesTheCaller) {
    Ear after("after");
    EventDelegate<int> event;
    // Both handlers share one key and run in the order added, so the throw comes first and the
    // second never logs.
    event.Add(after, [](int) { throw std::runtime_error("handler failed"); });
    event.Add(after, [](int) { Heard().push_back("after"); });
    EXPECT_THROW(Fire(event, 1), std::runtime_error);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(EventsTest, ARaiseWalksTheHandlersAsTheyWereWhenItBegan) {
    Ear a("a");
    Ear b("b");
    EventDelegate<> event;
    // The first raise logs only a: b joins the event during the walk but is not in the list being
    // walked. By the second raise a has removed itself, so only b is heard.
    event.Add(a, [&] {
        Heard().push_back("a");
        event.Add(b, &Ear::Hear);
        event.Remove(a);
    });
    Fire(event);
    Fire(event);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventsTest, ADestroyedComponentsHandlerIsSkipped) {
    EventDelegate<> event;
    auto& doomed = engine::GameObject::Create("doomed").AddComponent<EarComponent>();
    event.Add(doomed, &EarComponent::Hear);
    Fire(event);
    // The object counts as destroyed at once, but its memory is released at the end of the frame.
    // The next raise therefore meets a dead component still in memory, and the one after RunFrame
    // meets one already released, which the event must not touch. The doomed reference is unusable
    // from then on.
    engine::DestroyImmediate(doomed.gameObject());
    Fire(event);  // its memory lives until the frame ends
    engine.RunFrame();
    Fire(event);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"component"}));
}

// ---------------------------------------------------------------- reset registry

struct Resettable : IReset {
    explicit Resettable(std::string n) : name(std::move(n)) {}
    void ResetToDefault() override {
        Heard().push_back(name);
        // The hook runs after the name is logged, so a reset that throws still appears in the log.
        if (onReset) onReset();
    }
    std::string name;
    std::function<void()> onReset;
};

// The registry is handed an IReset, yet it has to recognise the component behind it in order to
// skip it once destroyed.
class ResettableComponent final : public engine::Component, public IReset {
public:
    void ResetToDefault() override { Heard().push_back("component"); }
};

TEST_F(EventsTest, ResetAllWalksByIndexOverTheListAsItChanges) {
    struct Case {
        const char* name;
        // Registers entries and sets hooks on three objects made fresh for each case; the hooks
        // may hold references to them because the walk ends before the objects do.
        std::function<void(Resettable&, Resettable&, Resettable&)> arrange;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"an empty registry does nothing", [](Resettable&, Resettable&, Resettable&) {}, {}},
        {"registration order, twice registered twice reset",
         [](Resettable& a, Resettable& b, Resettable&) {
             ResetHandler::Register(a);
             ResetHandler::Register(b);
             ResetHandler::Register(a);
         },
         {"a", "b", "a"}},
        {"an entry added during the walk is reached",
         [](Resettable& a, Resettable&, Resettable& c) {
             ResetHandler::Register(a);
             // c lands at index 1 while index 0 is being reset, and the walk still reaches it
             // because the end of the list is not fixed beforehand.
             a.onReset = [&c] { ResetHandler::Register(c); };
         },
         {"a", "c"}},
        {"an entry removed during the walk shifts the later ones down",
         [](Resettable& a, Resettable& b, Resettable& c) {
             ResetHandler::Register(a);
             ResetHandler::Register(b);
             ResetHandler::Register(c);
             b.onReset = [&b] { ResetHandler::Unregister(b); };  // c moves to b's index and is skipped
         },
         {"a", "b"}},
        {"unregistering removes the first occurrence only",
         [](Resettable& a, Resettable& b, Resettable&) {
             ResetHandler::Register(a);
             ResetHandler::Register(b);
             ResetHandler::Register(a);
             // Each call takes away a single entry: a, b, a loses one a and then b, so one a is
             // left to be reset.
             ResetHandler::Unregister(a);
             ResetHandler::Unregister(b);
             ResetHandler::Unregister(b);  // absent now: ignored
         },
         {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHandler::ResetForTesting();
        Heard().clear();
        Resettable a("a");
        Resettable b("b");
        Resettable third("c");
        c.arrange(a, b, third);
        ResetHandler::ResetAll();
        EXPECT_EQ(Heard(), c.heard);
        // The entries refer to a, b and third, which die at the end of this round, so the registry
        // is emptied while they still exist.
        ResetHandler::ResetForTesting();
    }
}

TEST_F(EventsTest, AFailingResetStopsTheWalkAndADestroyedOneIsSkipped) {
    Resettable failing("failing");
    failing.onReset = [] { throw std::runtime_error("reset failed"); };
    Resettable after("after");
    auto& doomed = engine::GameObject::Create("doomed").AddComponent<ResettableComponent>();
    // The destroyed component comes first, so reaching the failing entry proves that it was
    // skipped and did not end the walk. The throw then keeps the last entry from being reset.
    ResetHandler::Register(doomed);
    ResetHandler::Register(failing);
    ResetHandler::Register(after);
    engine::DestroyImmediate(doomed.gameObject());  // its memory lives until the frame ends
    EXPECT_THROW(ResetHandler::ResetAll(), std::runtime_error);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"failing"}));
}

// ---------------------------------------------------------------- application state

class AppStateTest : public EventsTest {
protected:
    AppStateTest() {
        // The events are static, so handlers can be added before any dispatcher exists. It has to
        // happen after the base fixture's reset of the framework's statics, which has already run
        // by now.
        for (auto [event, name] : {std::pair{&AppStateEventDispatcher::WillPause, "pause"},
                                   {&AppStateEventDispatcher::WillResume, "resume"},
                                   {&AppStateEventDispatcher::WillLoseFocus, "lose focus"},
                                   {&AppStateEventDispatcher::WillLoseFocusLate, "lose focus late"},
                                   {&AppStateEventDispatcher::WillRegainFocus, "regain focus"}}) {
            // Before C++20 a lambda cannot reliably capture a structured binding, so the name is
            // copied into an ordinary variable.
            std::string text = name;
            event->Add(probe, [text] { Heard().push_back(text); });
        }
        // Kept out of the loop because it records the flag at the moment of the raise, which shows
        // that isQuiting is set before the handlers run.
        AppStateEventDispatcher::WillQuit.Add(probe, [] {
            Heard().push_back(AppStateEventDispatcher::isQuiting ? "quit, quitting" : "quit, not quitting");
        });
        AppStateEventDispatcher::Create();
        engine.RunFrame();  // the dispatcher hears application events once it runs
    }
    Ear probe{"probe"};
};

TEST_F(AppStateTest, TheEnginesNotificationsBecomeTheSixEvents) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> notify;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"pause", [](engine::Engine& e) { e.Pause(true); }, {"pause"}},
        {"resume", [](engine::Engine& e) { e.Pause(false); }, {"resume"}},
        {"losing focus, then late",
         [](engine::Engine& e) { e.Focus(false); },
         {"lose focus", "lose focus late"}},
        {"regaining focus only", [](engine::Engine& e) { e.Focus(true); }, {"regain focus"}},
        {"quit sees the flag set", [](engine::Engine& e) { e.Quit(); }, {"quit, quitting"}},
    };
    // All cases share one engine and one dispatcher, so only the log is cleared between them. One
    // Focus(false) raises two events in a fixed order, while Focus(true) raises one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heard().clear();
        c.notify(engine);
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(AppStateTest, ASecondCreateLeavesTheOneDispatcherUnderTheAnchor) {
    AppStateEventDispatcher* first = AppStateEventDispatcher::instance.Get();
    ASSERT_NE(first, nullptr);
    AppStateEventDispatcher::Create();
    EXPECT_EQ(AppStateEventDispatcher::instance.Get(), first);
    EXPECT_EQ(first->gameObject().name(), "AppStateEventDispatcher");
    EXPECT_EQ(first->transform().parent(), &PersistentAnchor::Get());
    // Counting the components catches a second dispatcher that the unchanged instance pointer
    // alone would not reveal.
    EXPECT_EQ(engine::FindObjectsOfType<AppStateEventDispatcher>().size(), 1u);
    EXPECT_EQ(AppStateEventDispatcher::GetTag(), "[AppStateDispatcher] ");
}

}  // namespace
}  // namespace coretest
