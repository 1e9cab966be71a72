// The page components that follow unlimited energy: what they show when they
// become active, and the change when unlimited energy is bought while open.
// An energy button goes off with unlimited energy and never back on from there.

#include "game/economy/energy_unlimited.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/data/player_data.h"
#include "game/ui/widgets/basic_button.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::GameObject;

// Opens and closes a page by its active flag and fires the purchase event, then looks at which
// signs, costs and buttons are on. The components read the stored flag when their object becomes
// active, and the page's components listen to the shared static event only while the page is open.
// The page is therefore kept inactive until its references are set, and the event is reset before
// and after each test.
class EnergyUnlimitedTest : public energy_testing::EnergyTest {
protected:
    EnergyUnlimitedTest() {
        EnergyUnlimited::ResetForTesting();
        page.SetActive(false);
        display = &page.AddComponent<EnergyUnlimited>();
        unlimitedSign.transform().SetParent(&page.transform());
        limitedSign.transform().SetParent(&page.transform());
        display->Unlimited = engine::Ref<GameObject>(unlimitedSign);
        display->Limited = engine::Ref<GameObject>(limitedSign);
    }
    ~EnergyUnlimitedTest() override { EnergyUnlimited::ResetForTesting(); }

    GameObject& page = GameObject::Create("EnergyPage");
    GameObject& unlimitedSign = GameObject::Create("Unlimited");
    GameObject& limitedSign = GameObject::Create("Limited");
    EnergyUnlimited* display = nullptr;
};

TEST_F(EnergyUnlimitedTest, ThePageShowsTheSignOfTheEnergyKindWhenItOpens) {
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited" : "limited");
        // The flag is set while the page is closed, since opening is what makes the page read it.
        // Closing at the end of the pass lets the next one open it afresh.
        PlayerData::prefs().unlimitedEnergy = unlimited;
        page.SetActive(true);
        EXPECT_EQ(unlimitedSign.activeSelf(), unlimited);
        EXPECT_EQ(limitedSign.activeSelf(), !unlimited);
        page.SetActive(false);
    }
}

TEST_F(EnergyUnlimitedTest, BuyingUnlimitedEnergyChangesAnOpenPageOnlyWhileItIsOpen) {
    PlayerData::prefs().unlimitedEnergy = false;
    page.SetActive(true);
    // The event carries no value, so the stored flag is changed before it is fired, as a purchase
    // would leave it.
    PlayerData::prefs().unlimitedEnergy = true;
    EnergyUnlimited::UnlimitedEvent.Fire();
    EXPECT_TRUE(unlimitedSign.activeSelf());
    EXPECT_FALSE(limitedSign.activeSelf());

    page.SetActive(false);
    PlayerData::prefs().unlimitedEnergy = false;
    EnergyUnlimited::UnlimitedEvent.Fire();
    // activeSelf is the sign's own flag, which closing the parent page does not change, so it
    // still shows the last state set while the page was open.
    EXPECT_TRUE(unlimitedSign.activeSelf()) << "a closed page no longer listens";
    EXPECT_TRUE(EnergyUnlimited::UnlimitedEvent.IsNone());
}

TEST_F(EnergyUnlimitedTest, AnEnergyCostHidesItselfOnlyWithUnlimitedEnergy) {
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited" : "limited");
        PlayerData::prefs().unlimitedEnergy = unlimited;
        GameObject& cost = GameObject::Create("EnergyCost");
        // Inactive while the component is added, so that its check runs at the activation below.
        // With unlimited energy the object switches itself off again during that very call.
        cost.SetActive(false);
        cost.AddComponent<HideEnergyCost>();
        cost.SetActive(true);
        EXPECT_EQ(cost.activeSelf(), !unlimited);
    }
}

TEST_F(EnergyUnlimitedTest, AnEnergyButtonGoesOffWithUnlimitedEnergyAndStaysOff) {
    PlayerData::prefs().unlimitedEnergy = false;
    GameObject& energyButton = GameObject::Create("RefillButton");
    energyButton.transform().SetParent(&page.transform());
    BasicButton& button = energyButton.AddComponent<BasicButton>();
    button.btnEnabled = true;
    auto& disabler = energyButton.AddComponent<DisableButtonUnlimitedEnergy>();
    // The button object is active itself but sits under a closed page, so the disabler does not
    // run before this reference is set.
    disabler.button = engine::Ref<BasicButton>(button);

    page.SetActive(true);
    EXPECT_TRUE(button.btnEnabled) << "limited energy leaves the button on";
    PlayerData::prefs().unlimitedEnergy = true;
    EnergyUnlimited::UnlimitedEvent.Fire();
    EXPECT_FALSE(button.btnEnabled) << "bought while the page is open";

    // Reopening with limited energy shows that the component only ever switches off; turning the
    // button on again is left to other code.
    PlayerData::prefs().unlimitedEnergy = false;
    page.SetActive(false);
    page.SetActive(true);
    EXPECT_FALSE(button.btnEnabled) << "never switched back on from here";

    // A page opened with unlimited energy already on switches its button off at once.
    page.SetActive(false);
    // Switched on by hand, so that the button going off can only come from the opening and not
    // from the earlier purchase.
    button.btnEnabled = true;
    PlayerData::prefs().unlimitedEnergy = true;
    page.SetActive(true);
    EXPECT_FALSE(button.btnEnabled);
    page.SetActive(false);
    // The page carries both the sign display and the disabler, so an empty event shows that both
    // have left it.
    EXPECT_TRUE(EnergyUnlimited::UnlimitedEvent.IsNone()) << "a closed page no longer listens";
}

}  // namespace
