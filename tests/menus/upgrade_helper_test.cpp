// The passive stats panel: what it hides when it is made and shows again, the
// bounce of a changed value with the menu animation counter held through it,
// and the fake label that rises into the real one's place and hands it the text.

#include "game/menus/upgrade_helper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "tests/ui/widget_test_support.h"

namespace {

// Adds a label maker and a fixed-step clock to the widget fixture.
class UpgradeHelperTest : public uitest::WidgetTest {
protected:
    // The place is set in local coordinates, the same ones the rises are checked in.
    static engine::TextMesh& Label(const std::string& name, engine::Vector3 at = {}) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetLocalPosition(at);
        return object.AddComponent<engine::TextMesh>();
    }
    // Advances in steps of 0.05 seconds, so the time really run can go past the request by about a
    // step. The tests leave a margin for it.
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) engine.RunFrame(0.05f);
    }
};

// The panel is made inactive so that the helper does not start before its fields are filled.
// Activating it then runs the hiding on the labels and the mask given here.
TEST_F(UpgradeHelperTest, MadeHiddenButForThePowerAndGoldLabelsAndShownAgainWhole) {
    engine::GameObject& panel = Inactive("Panel");
    auto& helper = panel.AddComponent<UpgradeHelper>();
    engine::GameObject& mask = engine::GameObject::Create("Mask");
    helper.masks = {mask};
    helper.gunStabilityValue = Label("Stability");
    helper.gunUpgradeCost = Label("Cost");
    helper.gunPowerValue = Label("Power");
    helper.gold = Label("Gold");
    panel.SetActive(true);

    EXPECT_FALSE(helper.visible);
    EXPECT_FALSE(mask.activeSelf());
    EXPECT_FALSE(helper.gunStabilityValue->gameObject().activeSelf());
    EXPECT_FALSE(helper.gunUpgradeCost->gameObject().activeSelf());
    EXPECT_TRUE(helper.gunPowerValue->gameObject().activeSelf()) << "the power label always shows";
    EXPECT_TRUE(helper.gold->gameObject().activeSelf());

    // Must bring back the mask as well as the labels, since both were switched off at the start.
    helper.ShowAll();
    EXPECT_TRUE(helper.visible);
    EXPECT_TRUE(mask.activeSelf());
    EXPECT_TRUE(helper.gunStabilityValue->gameObject().activeSelf());
}

// The bounce has two halves of kBounceSeconds each. The counter is raised by 2 in the call and
// falls by 1 at the end of each half, so menu code that waits for 0 waits for the landing and not
// just for the new text.
TEST_F(UpgradeHelperTest, AChangedValueBouncesWhileTheMenuCounterIsHeld) {
    auto& helper = engine::GameObject::Create("Panel").AddComponent<UpgradeHelper>();
    engine::TextMesh& value = Label("Value", {0, 1, 0});
    value.text = "10";

    helper.GoUp(value, "12", 0.5f);
    EXPECT_EQ(Global::animationCounter(), 2);
    // The extra 0.1 seconds carries the run past the top, but not as far as the end of the way
    // down.
    RunSeconds(UpgradeHelper::kBounceSeconds + 0.1f);
    EXPECT_EQ(value.text, "12") << "the new value shows at the top";
    EXPECT_EQ(Global::animationCounter(), 1);
    RunSeconds(UpgradeHelper::kBounceSeconds + 0.1f);
    EXPECT_EQ(Global::animationCounter(), 0);
    // The label starts at 1 and not at 0, so returning to a fixed height instead of its own would
    // be noticed.
    EXPECT_FLOAT_EQ(value.transform().localPosition().y, 1) << "back where it started";
}

// The fake label gets the new text at once and carries it up from -1 to 0, while the real one
// takes it over at the end. After the exchange both must stand where they began, or a second
// upgrade would start from the wrong places.
TEST_F(UpgradeHelperTest, TheFakeLabelRisesIntoTheRealOnesPlaceAndHandsItTheText) {
    auto& helper = engine::GameObject::Create("Panel").AddComponent<UpgradeHelper>();
    engine::TextMesh& fake = Label("Fake", {0, -1, 0});
    engine::TextMesh& real = Label("Real", {0, 0, 0});
    real.text = "5";

    helper.GoUp(fake, real, "7", 0.2f, 0.4f, 0.1f);
    EXPECT_EQ(fake.text, "7");
    RunSeconds(0.5f);
    EXPECT_EQ(real.text, "7");
    EXPECT_NEAR(real.transform().localPosition().y, 0, 1e-4)
        << "the real label stands where the fake one rose";
    EXPECT_FLOAT_EQ(fake.transform().localPosition().y, -1) << "the fake label is back at its start";
    // Waits on after the exchange to show that no leftover movement pushes the real label out of
    // its place.
    RunSeconds(0.5f);
    EXPECT_NEAR(real.transform().localPosition().y, 0, 1e-4) << "the real label's own rise was stopped";
}

// The object to hide must last through the rise: it is still active halfway and is switched off
// only once the full time is over.
TEST_F(UpgradeHelperTest, AnObjectRisesByItsAmountAndMayHideAnotherAtTheEnd) {
    auto& helper = engine::GameObject::Create("Panel").AddComponent<UpgradeHelper>();
    engine::GameObject& riser = engine::GameObject::Create("Riser");
    engine::GameObject& hidden = engine::GameObject::Create("Hidden");
    helper.GoUp(riser, 2.0f, hidden);
    RunSeconds(UpgradeHelper::kGoUpSeconds / 2);
    EXPECT_TRUE(hidden.activeSelf());
    RunSeconds(UpgradeHelper::kGoUpSeconds);
    // The riser started at 0, so the amount of 2 is also its final height.
    EXPECT_FLOAT_EQ(riser.transform().localPosition().y, 2);
    EXPECT_FALSE(hidden.activeSelf());
}

}  // namespace
