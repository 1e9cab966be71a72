/*
 * Checks calls made by method name: delayed and repeating ones, direct ones through CallMethod,
 * and messages sent to an object or its whole subtree. The fixture gives each test its own engine
 * and a Recorder already past its first frame. Results are mostly read from the shared journal
 * after stepping frames of chosen length.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"

namespace enginetest {
namespace {

using engine::GameObject;

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        target = &GameObject::Create("target").AddComponent<Recorder>("t");
        engine.RunFrame(0);  // past its first frame
        Journal().clear();
    }
    engine::Engine engine;
    Recorder* target = nullptr;
};

TEST_F(InvokeTest, AZeroDelayNeverRunsInsideTheCaller) {
    target->Invoke("Ping", 0);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(target->IsInvoking("Ping"));
    engine.RunFrame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Ping"}));
    EXPECT_FALSE(target->IsInvoking());
}

TEST_F(InvokeTest, ACallMadeDuringTheInvokePassWaitsForTheNextFrame) {
    struct Chain : engine::Component {
        int calls = 0;
        void Again() {
            ++calls;
            // Requeues itself from inside the pass. If the pass also took calls queued while it
            // runs, a zero delay would keep it going without end.
            Invoke("Again", 0);
        }
        void DeclareMethods(engine::MethodTable& table) const override { table.Add("Again", &Chain::Again); }
    };
    auto& chain = GameObject::Create("c").AddComponent<Chain>();
    chain.Invoke("Again", 0);
    engine.RunFrames(3);
    EXPECT_EQ(chain.calls, 3);
}

TEST_F(InvokeTest, DelaysRepeatsAndCancels) {
    target->Invoke("Ping", 0.25f);
    target->InvokeRepeating("Ping", 0.1f, 0.2f);  // due at 0.1, 0.3, 0.5, 0.7
    engine.RunFrames(7, 0.1f);
    // Seven frames of 0.1 reach 0.7: the repeating call fires four times and the single one once,
    // in the frame that reaches 0.3, which makes five.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "t.Ping"), 5);
    EXPECT_TRUE(target->IsInvoking("Ping"));
    target->CancelInvoke("Ping");
    EXPECT_FALSE(target->IsInvoking());
    Journal().clear();
    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(InvokeTest, AnArgumentOfTheWrongKindIsLoggedNotCalled) {
    QuietLog log;
    // The result tells whether the name was found, not whether the method ran; a missing argument
    // and a string for an int each log one error.
    EXPECT_TRUE(target->CallMethod("Take"));  // the method exists: it needs an int
    EXPECT_TRUE(target->CallMethod("Take", std::string("seven")));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(InvokeTest, UnknownNamesDoNothing) {
    target->Invoke("NoSuchMethod", 0);
    engine.RunFrame();
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(target->CallMethod("NoSuchMethod"));
}

TEST_F(InvokeTest, PendingCallsSurviveDeactivationAndEndWithTheComponent) {
    target->Invoke("Ping", 0.1f);
    target->gameObject().SetActive(false);
    engine.RunFrames(2, 0.1f);
    // Only the last entry matters, as deactivation can journal entries of its own before the Ping.
    EXPECT_EQ(Journal().back(), "t.Ping");

    auto& doomed = GameObject::Create("d").AddComponent<Recorder>("d");
    doomed.Invoke("Ping", 0.1f);
    engine::DestroyImmediate(doomed.gameObject());
    // Discards what the destruction itself logged; a surviving Ping, due at 0.1, would show within
    // the next two frames.
    Journal().clear();
    engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(InvokeTest, MessagesReachEveryComponentThatHasTheMethod) {
    GameObject& object = target->gameObject();
    object.AddComponent<Recorder>("second");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&object.transform());
    child.AddComponent<Recorder>("child");
    Journal().clear();

    object.SendMessage("Take", 7);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Take(7)", "second.Take(7)"}));
    Journal().clear();
    // Goes on to the child after the object's own components, where SendMessage stopped at the
    // object.
    object.BroadcastMessage("Say", std::string("hi"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Say(hi)", "second.Say(hi)", "child.Say(hi)"}));
    Journal().clear();
    object.SendMessage("Ping", 3.5f);  // a method without parameters ignores the argument
    EXPECT_EQ(Journal().size(), 2U);
}

TEST_F(InvokeTest, CallsByNameReachTheMostDerivedMethod) {
    struct Base : engine::Component {
        std::string* seen = nullptr;
        virtual void Act() { *seen = "base"; }
        // Derived needs no entry of its own: a call through a pointer to a virtual member
        // dispatches on the object's actual type.
        void DeclareMethods(engine::MethodTable& table) const override { table.Add("Act", &Base::Act); }
    };
    struct Derived : Base {
        void Act() override { *seen = "derived"; }
    };
    std::string seen;
    auto& derived = GameObject::Create("d").AddComponent<Derived>();
    derived.seen = &seen;
    EXPECT_TRUE(derived.CallMethod("Act"));
    EXPECT_EQ(seen, "derived");
}

}  // namespace
}  // namespace enginetest
