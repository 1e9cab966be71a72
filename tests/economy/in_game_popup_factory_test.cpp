// The in-mission popups: the paid respawn for diamonds and with a diamond
// pack, and the not-enough-energy notice of a restart with its countdown,
// its video button and its close once the energy covers the mission.

#include "game/economy/in_game_popup_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/code/content_pack.h"
#include "engine/render/text_mesh.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/economy/energy_manager.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "tests/data/energy_test_support.h"

namespace {

class InGamePopupFactoryTest : public energy_testing::EnergyTest {
protected:
    InGamePopupFactoryTest() {
        content::RegisterContent();  // the popup templates and layouts, the translations
        GameDataHolder::LoadShopItems();
        GameDataHolder::LoadIAPs();
        GameStatusHolder::gameStatus = GameStatus::Postgame;
        engine::GameObject& mission = engine::GameObject::Create("Mission");
        mission.SetActive(false);
        mission.AddComponent<MissionInitializer>().thisMission.energyCost = 5;
        MissionInitializer::instance =
            engine::Ref<MissionInitializer>(*mission.GetComponent<MissionInitializer>());
        factory = &engine::GameObject::Create("Popups").AddComponent<InGamePopupFactory>();
        manager = PopupHelper::Instance();
        engine.RunFrame();
    }
    ~InGamePopupFactoryTest() override { InGamePopupFactory::ShowAdVideo.Clear(); }

    void Settle() {
        for (int i = 0; i < 120 && !PopupHelper::CheckAnimCnt(); ++i) engine.RunFrame();
    }
    // The energy popup of a restart opened, its video tapped and granted, the popup's close played out.
    void WatchTheEnergyVideo() {
        std::function<void()> paid;
        InGamePopupFactory::ShowAdVideo.Add(
            "ads", [&paid](std::function<void()> reward) { paid = std::move(reward); });
        MissionPopups::ShowNotEnoughEnergyPopup([](StringIconLabel*) { return PlayerData::energy() >= 50; });
        Settle();
        ASSERT_TRUE(View());
        View()->DoAction1();
        InGamePopupFactory::ShowAdVideo.Clear();
        ASSERT_TRUE(paid) << "the video was asked for";
        paid();
        Settle();
        engine.RunSeconds(1);
    }
    [[nodiscard]] PopupGenericController* View() const {
        return dynamic_cast<PopupGenericController*>(manager->activePopupController());
    }
    [[nodiscard]] static std::string TextOf(const engine::Component* label) {
        const auto* mesh = label != nullptr ? label->GetComponent<engine::TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text : "<none>";
    }
    [[nodiscard]] std::string Label(size_t i) const {
        const PopupGenericController* view = View();
        return view != nullptr && i < view->labels.size() ? TextOf(view->labels[i].Get()) : "<none>";
    }

    InGamePopupFactory* factory = nullptr;
    PopupHelper* manager = nullptr;
};

TEST_F(InGamePopupFactoryTest, TheMissionControllersRespawnOfferComesHereAndItsAnswerGoesBack) {
    int yes = 0;
    int closed = 0;
    MissionPopups::CreateRespawnPopup(
        12, [&yes] { ++yes; }, [&closed] { ++closed; });
    Settle();
    ASSERT_TRUE(View()) << "the factory's hook built the popup";
    EXPECT_NE(Label(2).find("12"), std::string::npos) << Label(2);
    EXPECT_EQ(Label(0), StringManager::GetData("postgame_continue_with_progress")->text);
    View()->DoAction1();
    EXPECT_EQ(yes, 1);
    View()->RunCustomCloseAction();  // the popup's close button
    EXPECT_EQ(closed, 1) << "the close action is the mission controller's";
}

TEST_F(InGamePopupFactoryTest, TooFewDiamondsOfferTheSmallestPackThatCoversTheRespawn) {
    PlayerData::prefs().diamonds = 0;
    const auto best = ShopController::GetBestPurchase(1, 40);
    ASSERT_TRUE(best);
    MissionPopups::CreateRespawnPopupWithIAP(40, [] {});
    Settle();
    ASSERT_TRUE(View());
    EXPECT_EQ(Label(0), StringManager::GetData("postgame_continue_no_gold")->text);
    const std::string price = ShopController::GetItemPrice(best->iapID, best->shopItemCost);
    EXPECT_NE(TextOf(View()->buttons[0]->button->btnText.Get()).find(price), std::string::npos);
}

TEST_F(InGamePopupFactoryTest, TheEnergyPopupCountsDownAndClosesOnceTheEnergyCoversTheMission) {
    PlayerData::SetEnergy(2);
    int checks = 0;
    MissionPopups::ShowNotEnoughEnergyPopup([&checks](StringIconLabel* need) {
        ++checks;
        if (need != nullptr)
            need->ReplaceIconTagInString(std::string("need ") + std::to_string(5 - PlayerData::energy()));
        return PlayerData::energy() >= 5;
    });
    Settle();
    ASSERT_TRUE(View());
    EXPECT_NE(Label(2).find("3"), std::string::npos) << "5 needed, 2 owned: " << Label(2);
    EXPECT_FALSE(View()->buttons[0]->button->script->btnEnabled) << "no video is ready";
    View()->DoAction1();  // no advertising service listens: nothing happens
    EnergyManager::onTimeChange.Fire(65);
    EXPECT_NE(Label(1).find(">1:05<"), std::string::npos) << "minutes unpadded: " << Label(1);

    PlayerData::SetEnergy(3);
    PlayerData::onEnergyChanged.Fire();
    EXPECT_EQ(Label(2), "need 2");
    EXPECT_TRUE(manager->anyPopupActive());
    PlayerData::SetEnergy(5);
    PlayerData::onEnergyChanged.Fire();
    Settle();
    engine.RunSeconds(1);
    EXPECT_FALSE(manager->anyPopupActive()) << "covered: the popup went";
    const int before = checks;
    PlayerData::onEnergyChanged.Fire();
    EXPECT_EQ(checks, before) << "its listeners left with it";
}

TEST_F(InGamePopupFactoryTest, AWatchedVideoPaysTheTiersEnergyAndClosesThePopup) {
    PlayerData::SetEnergy(0);
    ASSERT_NO_FATAL_FAILURE(WatchTheEnergyVideo());
    EXPECT_EQ(PlayerData::energy(), FreeResourceAmounts::FirstAmount(FreeResourceAmounts::kFreeEnergyRow));
    EXPECT_FALSE(manager->anyPopupActive());
}

// The popup pays through the rewarded video's own payer: the energy of the
// last unlocked map, also past the shop card's last tier, whatever amount
// the shop's energy row shows.
TEST_F(InGamePopupFactoryTest, AWatchedVideoPaysTheEnergyOfTheLastUnlockedMap) {
    struct Case {
        const char* name;
        int map, energy;
    };
    const Case cases[] = {{"map 3", 3, 4}, {"map 6, past the shop's tiers", 6, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().latestTier = c.map;
        PlayerData::SetEnergy(0);
        ASSERT_NO_FATAL_FAILURE(WatchTheEnergyVideo());
        EXPECT_EQ(PlayerData::energy(), c.energy);
    }
}

// Opened over another popup, the energy popup replaces it; its clean-up must
// belong to the energy popup, not to the one it replaced, or its listeners
// stay and a later energy change closes whatever popup is open then.
TEST_F(InGamePopupFactoryTest, TheEnergyPopupOverAnotherKeepsItsCleanUpForItsOwnClose) {
    PlayerData::SetEnergy(2);
    MissionPopups::CreateRespawnPopup(
        12, [] {}, [] {});
    Settle();
    ASSERT_TRUE(View());
    int checks = 0;
    MissionPopups::ShowNotEnoughEnergyPopup([&checks](StringIconLabel*) {
        ++checks;
        return PlayerData::energy() >= 5;
    });
    Settle();
    ASSERT_TRUE(View());
    PopupHelper::ClosePopup();  // the player closes the energy popup
    Settle();
    engine.RunSeconds(1);
    ASSERT_FALSE(manager->anyPopupActive());
    const int before = checks;

    MissionPopups::CreateRespawnPopup(
        12, [] {}, [] {});
    Settle();
    ASSERT_TRUE(manager->anyPopupActive());
    PlayerData::SetEnergy(5);
    PlayerData::onEnergyChanged.Fire();
    Settle();
    engine.RunSeconds(1);
    EXPECT_EQ(checks, before) << "the closed energy popup's listeners left with it";
    EXPECT_TRUE(manager->anyPopupActive()) << "the respawn offer stays up";
}

}  // namespace
