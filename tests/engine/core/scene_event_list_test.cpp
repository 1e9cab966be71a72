// Authored event lists: order across calls and plain callables, arguments,
// dead targets, unknown names reported once, and copies that call the same
// targets.

#include "engine/core/scene_event_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace enginetest {
namespace {

// The function-local static is one list shared by the Listener methods and by the plain lambda in
// the first test, which captures nothing. It outlives each test, so the fixture has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct Listener : engine::Component {
    std::string tagName;
    void Ping() { Calls().push_back(tagName + ".Ping"); }
    void Take(float value) {
        Calls().push_back(tagName + ".Take " + std::to_string(static_cast<int>(value)));
    }
    void DeclareMethods(engine::MethodTable& table) const override {
        // The string given here is the name AddCall uses, so "Missing", which is not added, serves
        // as the unknown name below.
        table.Add("Ping", &Listener::Ping);
        table.Add("Take", &Listener::Take);
    }
};

class SceneEventListTest : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs, so a world exists by the time the
    // objects are created.
    SceneEventListTest() {
        Calls().clear();
        engine::SetLogToStandardError(false);
        a = &engine::GameObject::Create("a").AddComponent<Listener>();
        a->tagName = "a";
        b = &engine::GameObject::Create("b").AddComponent<Listener>();
        b->tagName = "b";
    }
    engine::Engine engine;
    Listener* a = nullptr;
    Listener* b = nullptr;
};

TEST_F(SceneEventListTest, RaisesCallsAndCallablesInListOrder) {
    engine::SceneEventList list;
    list.AddCall(b, "Ping");
    list.AddAction([] { Calls().push_back("action"); });
    list.AddCall(a, "Take", 3.0f);
    list.AddCall(a, "Take", 7);  // an int reaches a float method
    list.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b.Ping", "action", "a.Take 3", "a.Take 7"}));
}

TEST_F(SceneEventListTest, SkipsTargetsThatAreGone) {
    engine::SceneEventList list;
    list.AddCall(a, "Ping");
    list.AddCall(b, "Ping");
    // The pointer a must not be followed after this line; the list still holds its entry for that
    // target when it is invoked.
    engine::DestroyImmediate(a->gameObject());
    list.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b.Ping"}));
}

TEST_F(SceneEventListTest, AnUnknownNameIsLoggedOnceAndTheRestStillRuns) {
    engine::LogCapture log;
    engine::SceneEventList list;
    list.AddCall(a, "Missing");
    list.AddCall(b, "Ping");
    list.Invoke();
    // The second round separates the two rules: the warning count stays at 1, while b.Ping is
    // recorded again.
    list.Invoke();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b.Ping", "b.Ping"}));
}

TEST_F(SceneEventListTest, ACopyCallsTheSameTargetsAndAnEmptyListDoesNothing) {
    engine::SceneEventList list;
    list.AddCall(a, "Ping");
    engine::SceneEventList copy = list;
    // Adding to the copy must leave the source list at one entry. So list.Invoke gives a.Ping, and
    // copy.Invoke gives a.Ping and then b.Ping.
    copy.AddCall(b, "Ping");
    list.Invoke();
    copy.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Ping", "a.Ping", "b.Ping"}));
    engine::SceneEventList empty;
    empty.Invoke();
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(copy.size(), 2);
}

}  // namespace
}  // namespace enginetest
