/*
 * Checks how named messages sent to game objects travel: a send only queues the message, and a
 * later engine frame hands it to the component method registered under that name. The fixture
 * keeps one receiving component whose journal records each arrival with its frame and phase, so
 * the tests compare whole journals. Other cases cover a send from a second thread, names that
 * match no active object, and engines built one after another.
 */
#include "engine/sdk/native_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::NativeMessages;

class NativeMessagesTest : public SdkTest {
protected:
    // The base fixture, with its engine, is built before this initialiser runs, so the receiver is
    // created while an engine exists.
    NativeMessagesTest() : receiver(GameObject::Create("Receiver").AddComponent<Listener>()) {}
    Listener& receiver;
};

TEST_F(NativeMessagesTest, ArriveInTheInputPhaseOfTheNextFrameInSendingOrder) {
    // Sends from a frame update wait for the next frame too.
    struct Sender : engine::Component {
        void FrameUpdate() override {
            // The guard limits this to one send, in frame 1. Its message must miss frame 1's Input
            // phase, which has passed, and arrive in frame 2.
            if (engine::Time::frameCount() == 1)
                NativeMessages::Send("Receiver", "NetworkStateChange", "from update");
        }
    };
    GameObject::Create("sender").AddComponent<Sender>();
    // Update entries in the journal show that messages arrive before the same frame's updates.
    receiver.notesFrames = true;
    NativeMessages::Send("Receiver", "NetworkStateChange", "a");
    NativeMessages::Send("Receiver", "NetworkStateChange", "b");
    EXPECT_TRUE(receiver.journal.empty());
    engine.RunFrames(2);
    EXPECT_EQ(receiver.journal,
              (std::vector<std::string>{
                  "NetworkStateChange(a) @ frame 1 Input", "NetworkStateChange(b) @ frame 1 Input",
                  "FrameUpdate @ frame 1 Update", "NetworkStateChange(from update) @ frame 2 Input",
                  "FrameUpdate @ frame 2 Update"}));
    // The three sends are a, b and the one from the update; delivery does not remove them from
    // this record.
    EXPECT_EQ(NativeMessages::Sent().size(), 3u);
}

TEST_F(NativeMessagesTest, AMessageFromAnotherThreadIsDeliveredOnTheMainThread) {
    struct ThreadNoter : engine::Component {
        void Note(std::string) { seenOn = std::this_thread::get_id(); }
        // Send names its target method by string, so the method must be entered in the table under
        // that name.
        void DeclareMethods(engine::MethodTable& table) const override {
            table.Add("Note", &ThreadNoter::Note);
        }
        // A default id matches no running thread, so the check below also fails if the message
        // never arrives.
        std::thread::id seenOn;
    };
    auto& noter = GameObject::Create("Noter").AddComponent<ThreadNoter>();
    std::thread plugin([] { NativeMessages::Send("Noter", "Note", "x"); });
    // Joining first guarantees that the message was sent before the frame starts.
    plugin.join();
    engine.RunFrame();
    EXPECT_EQ(noter.seenOn, std::this_thread::get_id());
}

TEST_F(NativeMessagesTest, AMessageForNoObjectIsDroppedWithAWarning) {
    QuietLog log;
    GameObject::Create("Sleeping").SetActive(false);
    NativeMessages::Send("Nobody", "NetworkStateChange", "1");
    NativeMessages::Send("Sleeping", "NetworkStateChange", "1");  // not active: not found
    engine.RunFrame();
    // One warning for the missing object and one for the inactive one.
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.Entries()[0].text, "NativeMessages: no object \"Nobody\" for \"NetworkStateChange\"");
    EXPECT_TRUE(receiver.journal.empty());
}

// Builds its own engines, so it uses no fixture and resets the SDK itself before and after.
// Nothing is reset between the two passes: the second engine must deliver with whatever the first
// left behind, and its frames count from 1 again.
TEST(NativeMessagesEngines, EachNewEngineDeliversThemAgain) {
    engine::Sdk::ResetForTesting();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        engine::Engine engine;
        auto& receiver = GameObject::Create("Receiver").AddComponent<Listener>();
        NativeMessages::Send("Receiver", "NetworkStateChange", std::to_string(run));
        engine.RunFrames(2);
        EXPECT_EQ(receiver.journal, (std::vector<std::string>{"NetworkStateChange(" + std::to_string(run) +
                                                              ") @ frame 1 Input"}));
    }
    engine::Sdk::ResetForTesting();
}

}  // namespace
}  // namespace enginetest
