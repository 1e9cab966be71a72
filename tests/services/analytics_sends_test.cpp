// Every analytics send accepts its arguments and does nothing: the stored
// settings, written out whole before and after, are byte for byte the same,
// and no web request is sent while the in-process answers record them all.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/web/web_answers.h"
#include "game/data/text_file.h"
#include "game/services/facebook_event.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "tests/data/prefs_test_support.h"
#include "tests/engine/app/temp_folder.h"

namespace {

class AnalyticsSendsTest : public prefs_testing::SavedStateTest {
protected:
    AnalyticsSendsTest() {
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        engine::Prefs::Load();
        LoadFresh();
        engine::WebAnswers::Answer("https://analytics.invalid/", engine::WebAnswer::Never());
    }
    ~AnalyticsSendsTest() override {
        engine::WebAnswers::ResetForTesting();
        engine::Application::ResetForTesting();
    }

    // The whole store as the disk holds it.
    [[nodiscard]] std::string StoredSettings() const {
        // The save is handed to the writer thread: read the file once it is on disk.
        EXPECT_TRUE(engine::Prefs::WaitFor(engine::Prefs::Save()));
        return ReadTextFile(data.path() / engine::Prefs::kFileName);
    }

    engine::testing::TempFolder data;
};

TEST_F(AnalyticsSendsTest, EverySendChangesNothingAndRequestsNothing) {
    SwrveUserAttributesManager::Set(SwrveUserAttributesManager::Counter::totalWins, 3);
    const std::string before = StoredSettings();
    const SwrveEventsController::Payload payload{{"missionType", "Mission"}, {"energyAmount", "12"}};

    SwrveEventsController::SendEvent("navigation.main");
    SwrveEventsController::SendEvent("navigation.exit", payload);
    SwrveEventsController::SendEventOnce("tutorial.menu.step12_summary_next_tap");
    SwrveEventsController::SendEventOnce("gameplay.boss.3.fail", {});
    SwrveEventsController::SendPurchaseEvent("gun_7", "Gold", 1500, 1);
    SwrveEventsController::SendInAppItemPurchaseEvent(1, "diamonds_pack_2", 4.99, "EUR");
    SwrveEventsController::CurrencyGiven("Diamond", 25);
    SwrveEventsController::SendQueuedEventsToSwrve();
    SwrveEventsController::SaveQueuedEventsToDisk();
    SwrveEventsController::LoadEventSaved();
    SwrveEventsController::SaveEventSaved();
    SwrveEventsController::UpdateContent("BOUNTIES");
    SwrveUserAttributesManager::SendUserAttributes(SwrveUserAttributesManager::UserAtributes());
    SwrveUserAttributesManager::SendPostGameUserProperties({{"qte_success_rate", "2"}});
    SwrveUserAttributesManager::SendDailyMissionClaimSuccess();
    SwrveUserAttributesManager::SendGunBought();
    SwrveUserAttributesManager::SendBountyClaimRate();
    SwrveUserAttributesManager::SendBoostsUserProperties();
    SwrveUserAttributesManager::GameBalanceUserCP();
    SwrveUserAttributesManager::UpdateAtributes();
    FacebookEvent::ItemClickedEvent("gold_pack_1");
    FacebookEvent::InitiatedCheckout("gold_pack_1");

    EXPECT_EQ(StoredSettings(), before);
    EXPECT_TRUE(engine::WebAnswers::Sent().empty());
}

}  // namespace
