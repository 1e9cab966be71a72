// Look sensitivity: the device's touch range picked by its screen diagonal
// (worked out at a baseline density when the display reports none), and the
// slider that stores the fraction, shows it and reaches a running mission.

#include "game/player/sensitivity_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/player/look/fps_controller.h"
#include "tests/player/look/touch_test_support.h"

namespace {

// A slider whose knob runs from 100 to 300.
class Slider final : public engine::Component, public ISliderControl {
public:
    // With these ends a knob position p stands for the fraction (p - 100) / 200, so 150 is 0.25.
    float KnobStart() const override { return 100; }
    float KnobEnd() const override { return 300; }
    // Only records the position and does not fire the change event, so placing the knob never
    // looks like a player moving it.
    void SetStartPosition(float position) override { lastPos = position; }
    EventExtensions::EventDelegate<float>& onChange() override { return changed; }

    // Lies outside 100 to 300, so a knob that was never placed cannot pass for one that was.
    float lastPos = -1;
    EventExtensions::EventDelegate<float> changed;
};

class SensitivityTest : public touch_testing::TouchTest {
protected:
    SensitivityTest() {
        // Each entry is a diagonal in inches, then the lowest and the highest sensitivity. A
        // 6.88-inch screen is expected to get the 7-inch entry, and a 5.83-inch one the 6-inch
        // entry.
        GameDataHolder::sensitivities.Add(0, SensitivityData{5.5f, 9, 28});
        GameDataHolder::sensitivities.Add(1, SensitivityData{6, 8, 26});
        GameDataHolder::sensitivities.Add(2, SensitivityData{7, 7, 23});
    }

    // A settings screen with the slider, inactive until the test shows it.
    SensitivityManager& Screen(const std::string& key) {
        engine::GameObject& page = engine::GameObject::Create("OptionsPage");
        // Switched off before the components are added, so that the manager does not come to life
        // before its slider, label and key are set.
        page.SetActive(false);
        // The members follow the screen made last; after a second call the first screen's slider
        // can no longer be reached through them.
        slider = &page.AddComponent<Slider>();
        label = &page.AddComponent<engine::TextMesh>();
        SensitivityManager& manager = page.AddComponent<SensitivityManager>();
        manager.sensitivitySlider.emplace(*slider);
        manager.label = engine::Ref<engine::TextMesh>(*label);
        manager.prefsKey = key;
        return manager;
    }

    Slider* slider = nullptr;
    engine::TextMesh* label = nullptr;
};

TEST_F(SensitivityTest, TheDevicesDiagonalPicksTheRangeEvenWithoutADensity) {
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        int minimum, maximum;
    };
    const Case cases[] = {
        // 1920 x 1080 at 320 DPI: 6.88 inches.
        {"the display's own diagonal", 1920, 1080, 320, 7, 23},
        // 800 x 480 at the baseline 160 DPI: 5.83 inches.
        {"a display reporting no density", 800, 480, 0, 8, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's resolution, since the diagonal depends on both the pixels and the
        // density.
        engine::Screen::SetResolution(c.width, c.height);
        UseDisplayDpi(c.dpi);
        // Writes the chosen range to static fields, so the second case must overwrite what the
        // first left there.
        SensitivityManager::SetSensitivity();
        EXPECT_EQ(SensitivityManager::minSensitivity, c.minimum);
        EXPECT_EQ(SensitivityManager::maxSensitivity, c.maximum);
    }
}

TEST_F(SensitivityTest, TheSliderShowsTheStoredFraction) {
    struct Case {
        const char* name;
        float stored;  // NaN: nothing stored
        float knob;
        const char* shown;
    };
    // The knob stands at 100 + 200 × fraction, so 0.999 gives 299.8. The label cuts off the
    // fraction of the percentage: 99.9 shows as 99 and not as 100.
    const Case cases[] = {
        {"nothing stored: the middle", std::nanf(""), 200, "50"},
        {"0.999 shows 99", 0.999f, 299.8f, "99"},
        {"a stored 1.7 counts as 1", 1.7f, 300, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the value of the previous case; the first row also needs the key to be truly
        // absent.
        engine::Prefs::DeleteAll();
        if (!std::isnan(c.stored)) engine::Prefs::SetFloat("Sensitivity", c.stored);
        SensitivityManager& manager = Screen("Sensitivity");
        // Activating the page makes the manager read the stored value, so the value has to be
        // written before this line.
        manager.gameObject().SetActive(true);
        EXPECT_NEAR(slider->lastPos, c.knob, 1e-3f);
        EXPECT_EQ(label->text, c.shown);
        // Hiding the page must remove the manager's handler from the slider, which the count of
        // listeners shows.
        manager.gameObject().SetActive(false);
        EXPECT_EQ(slider->changed.Count(), 0u) << "an inactive screen does not listen";
    }
}

TEST_F(SensitivityTest, MovingTheSliderStoresTheFractionAndReachesARunningMission) {
    engine::GameObject& rig = engine::GameObject::Create("Rig");
    FPSController& look = rig.AddComponent<FPSController>();
    look.Init();
    // A range of 10 to 30 makes the result easy to follow: the fraction 0.75 gives 10 + 20 × 0.75
    // = 25.
    SensitivityManager::minSensitivity = 10;
    SensitivityManager::maxSensitivity = 30;
    SensitivityManager& manager = Screen("Sensitivity");
    manager.gameObject().SetActive(true);

    // Zero is outside the range, so any value the manager writes from the menu would show.
    look.sensitivityX = 0;
    slider->changed.Fire(150);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity"), 0.25f);
    EXPECT_EQ(label->text, "25");
    EXPECT_EQ(look.sensitivityX, 0) << "in the menu the mission's look is left alone";

    // From here a change goes to the look controller as well as to the stored value.
    Global::SetActivePage(Global::MenuPages::Ingame);
    slider->changed.Fire(250);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity"), 0.75f);
    EXPECT_FLOAT_EQ(look.sensitivityX, 25);

    // This screen has a slider and a key of its own. Moving its knob to the end stores 1 under the
    // pad's key, and the 0.75 stored for touch must stay.
    SensitivityManager& pad = Screen("SensitivityGamePad");
    pad.gameObject().SetActive(true);
    slider->changed.Fire(300);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SensitivityGamePad"), 1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity"), 0.75f);
}

}  // namespace
