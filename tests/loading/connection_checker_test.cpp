// The online test and the network-change notices of the connectivity module.

#include "game/loading/connection_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/sdk/connectivity_plugin.h"
#include "engine/sdk/native_messages.h"
#include "engine/sdk/sdk.h"
#include "game/core/static_reset.h"
#include "game/loading/connectivity/connectivity_android.h"
#include "game/loading/connectivity/network_state_receiver.h"

namespace {

using Vexmo::Connectivity::Internal::ConnectivityBase;
using Vexmo::Connectivity::Internal::NetworkStateReceiver;

// Each test subscribes heard to the static event, so leftovers from one test would reach the next.
// Reset therefore runs at both ends, in the constructor body once engine exists, and in the
// destructor body while heard is still alive for the subscription that refers to it.
class ConnectionCheckerTest : public ::testing::Test {
protected:
    ConnectionCheckerTest() {
        Reset();
        // This has to follow Reset, because ResetGameStatics drops the event's subscribers and
        // would take this one with them.
        ConnectivityBase::onNetworkStateChangeEvent.Add(
            heard, [this](bool connected) { heard.push_back(connected); });
    }
    ~ConnectionCheckerTest() override { Reset(); }

    static void Reset() {
        engine::Application::ResetForTesting();
        engine::Sdk::ResetForTesting();
        ResetGameStatics();
    }

    engine::Engine engine;
    std::vector<bool> heard;
};

TEST_F(ConnectionCheckerTest, TheFirstTestMakesTheCheckerItsReceiverAndTheNativeBinding) {
    // The reachability is chosen before the first query, so the answers at the end of the test,
    // mobile yes and wifi no, come from this value.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Nothing exists yet, which shows that the IsInternet call below creates the objects rather
    // than finding them.
    EXPECT_EQ(engine::GameObject::Find("ConnectionChecker"), nullptr);
    EXPECT_TRUE(ConnectionChecker::IsInternet());

    engine::GameObject* checker = engine::GameObject::Find("ConnectionChecker");
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->SurvivesSceneLoad());
    engine::GameObject* receiver = engine::GameObject::Find("NetworkStateReceiver");
    ASSERT_NE(receiver, nullptr);
    EXPECT_TRUE(receiver->SurvivesSceneLoad());
    EXPECT_EQ(engine::ConnectivityPlugin::InitCount(), 1);
    EXPECT_TRUE(engine::ConnectivityPlugin::IsRegistered());

    EXPECT_EQ(&ConnectionChecker::Instance(), ConnectionChecker::instance.Get());  // made once
    EXPECT_TRUE(ConnectionChecker::Instance().IsConnectedMobile());
    EXPECT_FALSE(ConnectionChecker::Instance().IsConnectedWifi());
}

TEST_F(ConnectionCheckerTest, ANoticeReachesTheStaticEventWithOneMeaningConnected) {
    (void)ConnectionChecker::IsInternet();
    // Of these four texts only "1" counts as connected. "yes" is heard as false, so the native
    // side must send exactly "1" for a connection.
    for (const char* text : {"1", "0", "", "yes"}) engine::ConnectivityPlugin::SendNotice(text);
    engine.RunFrame();
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false, false}));

    // Here the network itself changes and no text is sent by hand: the registered listener has to
    // produce the notice, and a local network arrives as true.
    engine::ConnectivityPlugin::ChangeNetwork(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine.RunFrame();
    EXPECT_EQ(heard.back(), true);
}

TEST_F(ConnectionCheckerTest, EachNoticeIsForwardedOnceAndTheClassBoundOnceHoweverManyBases) {
    // This base stands apart from the checker's own and is initialised twice, so both a repeated
    // call and a second base are tried against the one receiver and the one native binding.
    ConnectivityBase& second = engine::GameObject::Create("Second").AddComponent<ConnectivityBase>();
    second.InitInternal();
    second.InitInternal();
    (void)ConnectionChecker::IsInternet();
    ASSERT_EQ(engine::FindObjectsOfType<NetworkStateReceiver>().size(), 1u);  // one receiver for all
    EXPECT_EQ(engine::ConnectivityPlugin::InitCount(), 1);

    engine::ConnectivityPlugin::SendNotice("1");
    engine::ConnectivityPlugin::SendNotice("0");
    engine.RunFrame();
    // A second subscription to the receiver would double the notices and give true, true, false,
    // false.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ConnectionCheckerTest, TheStaticsResetLetsGoOfEverySubscriberOfBothEvents) {
    (void)ConnectionChecker::IsInternet();
    std::vector<bool> receiverHeard;
    // The receiver has an event of its own beside the base's. The lambda refers to a local vector,
    // which is fine because the reset below drops the subscription before the vector goes out of
    // scope.
    NetworkStateReceiver::onNetworkStateChangeEvent.Add(
        receiverHeard, [&receiverHeard](bool connected) { receiverHeard.push_back(connected); });
    ResetGameStatics();

    // The two events are reached separately: this call fires the base's event directly, while the
    // native notice after it would come in through the receiver.
    ConnectivityBase::ForwardNotice(true);
    engine::ConnectivityPlugin::SendNotice("1");
    engine.RunFrame();
    EXPECT_TRUE(heard.empty()) << "a subscriber of the session before heard the notice";
    EXPECT_TRUE(receiverHeard.empty());
}

TEST_F(ConnectionCheckerTest, RegisteringBeforeAnyInitReachesNoClass) {
    using Vexmo::Connectivity::Internal::ConnectivityAndroid;
    // Without a binding both calls must be harmless no-ops: they neither bind the class themselves
    // nor count as an init.
    ConnectivityAndroid::Register();
    ConnectivityAndroid::Deregister();
    EXPECT_FALSE(ConnectivityAndroid::javaClass.has_value());
    EXPECT_FALSE(engine::ConnectivityPlugin::IsRegistered());
    EXPECT_EQ(engine::ConnectivityPlugin::InitCount(), 0);
    (void)ConnectivityAndroid::IsConnectedFast();  // a query binds first
    EXPECT_TRUE(ConnectivityAndroid::javaClass.has_value());
}

TEST_F(ConnectionCheckerTest, PauseLetsGoOfTheNativeListenerAndResumeTakesItBack) {
    (void)ConnectionChecker::IsInternet();
    engine.RunFrame();  // pause and resume reach components that have started
    engine.Pause(true);
    EXPECT_FALSE(engine::ConnectivityPlugin::IsRegistered());
    // The network changes while the listener is let go, so no notice may arrive even after a frame
    // has run.
    engine::ConnectivityPlugin::ChangeNetwork(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine.RunFrame();
    EXPECT_TRUE(heard.empty());

    engine.Pause(false);
    EXPECT_TRUE(engine::ConnectivityPlugin::IsRegistered());
}

}  // namespace
