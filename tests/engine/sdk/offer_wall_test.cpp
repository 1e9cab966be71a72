/*
 * Drives the offer wall through connecting, requesting, showing and dismissing content, and checks
 * when each event reaches its handlers. The fixture subscribes to the events before any test calls
 * Connect and turns nearly all of them into notes stamped with frame and phase. Its handlers also
 * carry the flow on: a successful connection creates the placement and requests content, and a
 * dismissal requests it again. Tests therefore only start the chain, run frames and compare the
 * notes.
 */
#include "engine/sdk/offer_wall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::OfferWall;
using engine::OfferWallActionRequest;
using engine::OfferWallPlacement;

// Connects as the game's manager does: on success, makes the placement and
// asks for its content; asks again after every dismissal.
class OfferWallTest : public SdkTest {
protected:
    OfferWallTest() {
        OfferWall::OnConnectSuccess().Add(this, [this] {
            Note("connected");
            placement = OfferWallPlacement::CreatePlacement("offerwall_1");
            // This request is made inside the connect event, so its answer comes a frame later:
            // connected in frame 1, ready in frame 2.
            placement->RequestContent();
        });
        OfferWall::OnConnectFailure().Add(this, [this] { Note("connect failed"); });
        OfferWall::OnContentReady().Add(this, [this](OfferWallPlacement p) { Note("ready " + p.GetName()); });
        OfferWall::OnRequestFailure().Add(
            this, [this](OfferWallPlacement, const std::string& e) { Note("request failed " + e); });
        OfferWall::OnContentShow().Add(this, [this](OfferWallPlacement) { Note("shown"); });
        OfferWall::OnContentDismiss().Add(this, [this](OfferWallPlacement p) {
            Note("dismissed");
            p.RequestContent();
        });
        OfferWall::OnEarnedCurrency().Add(this, [this](const std::string& name, int amount) {
            Note("earned " + std::to_string(amount) + " " + name);
        });
        // Completes its own by-value copy of the request; the online test expects to see that
        // through the object EmitRewardRequest returned. It leaves no note, so reward requests do
        // not show in the expected lists.
        OfferWall::OnRewardRequest().Add(this, [](OfferWallPlacement, OfferWallActionRequest request,
                                                  const std::string&, int) { request.Completed(); });
    }
    void Note(const std::string& what) { notes.push_back(what + " @ " + Where()); }
    // Empty until a connection succeeds, so tests must check it before use.
    std::optional<OfferWallPlacement> placement;
    std::vector<std::string> notes;
};

// Runs on the default settings, under which connecting fails.
TEST_F(OfferWallTest, OfflineTheConnectionFailsAndNothingShows) {
    OfferWall::Connect("key", {{"enable_logging", false}});
    engine.RunFrames(2);
    EXPECT_EQ(notes, (std::vector<std::string>{"connect failed @ frame 1 Input"}));
    EXPECT_FALSE(OfferWall::IsConnected());
    // The connect handler never ran, so the test makes its own placement. Two frames have passed,
    // which puts the failed request's answer in frame 3. Checking the last note also proves that
    // ShowContent added no "shown" after it.
    OfferWallPlacement orphan = OfferWallPlacement::CreatePlacement("offerwall_1");
    orphan.RequestContent();
    orphan.ShowContent();
    engine.RunFrames(2);
    EXPECT_EQ(notes.back(), "request failed Not connected @ frame 3 Input");
    EXPECT_FALSE(orphan.IsShowing());
}

TEST_F(OfferWallTest, OnlineTheWallConnectsShowsAndIsAskedForAgainAfterADismissal) {
    // Must come before Connect, since the defaults would refuse the connection.
    engine::Sdk::Configure(engine::SdkSettings::Online());
    OfferWall::Connect("key", {{"enable_logging", false}});
    // Frame 1 brings the connection and frame 2 the content requested from its handler.
    engine.RunFrames(2);
    ASSERT_TRUE(placement && placement->IsContentAvailable());
    placement->ShowContent();
    EXPECT_FALSE(placement->IsContentAvailable());  // used up by the show
    engine.RunFrame();
    // The Emit calls and the dismissal reach the handlers inside the call, which is why their
    // notes say "between frames". The dismissal's new request is then answered in frame 4.
    OfferWall::EmitEarnedCurrency("Diamonds", 25);
    const OfferWallActionRequest request = OfferWall::EmitRewardRequest(*placement, "item", 1);
    OfferWall::DismissContent(*placement);
    engine.RunFrame();

    EXPECT_EQ(notes,
              (std::vector<std::string>{"connected @ frame 1 Input", "ready offerwall_1 @ frame 2 Input",
                                        "shown @ frame 3 Input", "earned 25 Diamonds @ between frames",
                                        "dismissed @ between frames", "ready offerwall_1 @ frame 4 Input"}));
    EXPECT_TRUE(request.IsCompleted());
    // RequestContent appears twice: once from the connect handler, once from the dismiss handler.
    EXPECT_EQ(OfferWall::Calls(),
              (std::vector<std::string>{"Connect key {enable_logging=false}", "CreatePlacement offerwall_1",
                                        "RequestContent offerwall_1", "ShowContent offerwall_1",
                                        "RequestContent offerwall_1"}));
}

TEST_F(OfferWallTest, TheBalanceIsAnsweredWhileConnected) {
    std::vector<std::string> answers;
    OfferWall::OnGetCurrencyBalanceResponse().Add(this, [&](const std::string& name, int balance) {
        answers.push_back(name + " " + std::to_string(balance));
    });
    OfferWall::OnGetCurrencyBalanceResponseFailure().Add(
        this, [&](const std::string& error) { answers.push_back(error); });
    // Asked before any connection, so this one is answered with the error.
    OfferWall::GetCurrencyBalance();
    engine.RunFrame();
    // With delivery at once, Connect finishes inside the call, and the balance can be asked for
    // without running a frame in between.
    OfferWall::SetConnect(true, engine::Delivery::AtOnce());
    OfferWall::Connect("key", {});
    OfferWall::SetBalance("Diamonds", 40);
    OfferWall::GetCurrencyBalance();
    engine.RunFrame();
    EXPECT_EQ(answers, (std::vector<std::string>{"Not connected", "Diamonds 40"}));
}

}  // namespace
}  // namespace enginetest
