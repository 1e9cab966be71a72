// Switches and sliders: the switches' flags and where each is saved, the
// knob under a finger and under the stick, and the roller's scroll bar in
// both directions, with its empty range.

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/fx/sound_manager.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/widgets/basic_slider.h"
#include "game/ui/widgets/roller.h"
#include "game/ui/widgets/slider.h"
#include "game/ui/widgets/switch_button.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

// The builders create each widget on an inactive object, fill in its fields and only then switch
// the object on, because a widget reads its state when it is shown.
class SwitchAndSliderTest : public WidgetTest {
protected:
    SwitchAndSliderTest() {
        // A new container for each test, emptied again in the destructor, so a flag set by one
        // test cannot decide how a switch starts in the next.
        PlayerPrefsController::prefsContainer.emplace();
        engine::Resources::RegisterTemplate("PlayerPrefsController", [](engine::GameObject& root) {
            root.AddComponent<PlayerPrefsController>();
        });
    }
    ~SwitchAndSliderTest() override {
        PlayerPrefsController::prefsContainer.reset();
        // The event is static, and a test's listener captures a local counter by reference. Left
        // in place, the listener would outlive that counter.
        SoundManager::muteSound.Clear();
    }
    SwitchButton& MakeSwitch(SwitchButton::SwitchButtonType type) {
        engine::GameObject& object = Inactive("Switch");
        auto& button = object.AddComponent<SwitchButton>();
        button.type = type;
        button.pointer = &engine::GameObject::Create("Pointer").transform();
        // Left stands for off and right for on, so the sign of the knob's x tells which state is
        // shown.
        button.leftPosition = {-1, 0, 0};
        button.rightPosition = {1, 0, 0};
        // Comes last: showing the switch makes it read the flag for its type and place the knob,
        // which needs the type, the pointer and both positions.
        object.SetActive(true);
        return button;
    }
    // Without a camera a touch's world x is its screen x, measured from 0.
    template <class T>
    T& MakeSlider() {
        engine::GameObject& object = Inactive("Slider");
        auto& slider = object.AddComponent<T>();
        slider.t = &engine::GameObject::Create("Knob").transform();
        // The y and z values differ from zero so that a test can see that moving the knob changes
        // x alone.
        slider.t->SetLocalPosition({0, 0.3f, -1});
        object.SetActive(true);
        return slider;
    }
};

TEST_F(SwitchAndSliderTest, SwitchesShowTheirFlagAndSaveItWhereItBelongs) {
    engine::Prefs::SetInt("dontAskMe1", 1);
    SwitchButton& question = MakeSwitch(SwitchButton::SwitchButtonType::Dontsask);
    EXPECT_TRUE(question.isOn);
    EXPECT_EQ(question.pointer->localPosition().x, 1);
    // Taken after the switch has been built, so that only saves caused by the click are counted.
    const int saves = engine::Prefs::SaveCount();
    question.OnClick({0, 0});
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("dontAskMe1", -1), 0);
    EXPECT_EQ(engine::Prefs::SaveCount(), saves + 1);  // saved at once
    EXPECT_EQ(question.pointer->localPosition().x, -1);

    int mutes = 0;
    SoundManager::muteSound.Add(*this, [&] { ++mutes; });
    // Set before the switch is made, because the switch takes its state from the flag when it is
    // shown.
    PlayerData::prefs().musicEnabled = true;
    SwitchButton& music = MakeSwitch(SwitchButton::SwitchButtonType::Music);
    ASSERT_TRUE(music.isOn);
    Global::SetAnimationCounter(3);  // plays no part for switches
    music.OnClick({0, 0});
    EXPECT_FALSE(PlayerData::prefs().musicEnabled);
    EXPECT_EQ(mutes, 1);
    // With input off, a click must not flip the switch: had this one gone through, isOn would be
    // true again. Accept reports the refusal by returning false.
    Global::inputEnabled = false;
    music.OnClick({0, 0});
    EXPECT_FALSE(music.isOn);
    EXPECT_FALSE(music.Accept());
}

TEST_F(SwitchAndSliderTest, ASwitchRereadsItsFlagWhenShownAgain) {
    PlayerData::prefs().soundEnabled = false;
    SwitchButton& sound = MakeSwitch(SwitchButton::SwitchButtonType::Sound);
    EXPECT_FALSE(sound.isOn);
    sound.gameObject().SetActive(false);
    EXPECT_FALSE(FlowManager::IsRegistered(sound));
    // Changed while the switch is hidden, so it can only come up as on by reading the flag again
    // when shown.
    PlayerData::prefs().soundEnabled = true;
    sound.gameObject().SetActive(true);
    EXPECT_TRUE(sound.isOn);
}

TEST_F(SwitchAndSliderTest, TheKnobFollowsTheFingerAndTellsListenersOnlyWhenDragged) {
    BasicSlider& slider = MakeSlider<BasicSlider>();  // speed 0.5, range [-0.2, 0.47]
    std::vector<float> heard;
    slider.onChange.Add(*this, [&](float value) { heard.push_back(value); });
    // The knob's x is the touch's x times the speed: 0.4 × 0.5 = 0.2. A plain click moves the knob
    // but tells no listener.
    slider.OnClick({0.4f, 0});
    EXPECT_FLOAT_EQ(slider.t->localPosition().x, 0.2f);
    EXPECT_FLOAT_EQ(slider.t->localPosition().y, 0.3f);  // y and z stay
    EXPECT_TRUE(heard.empty());
    slider.OnTouchDrag({0.6f, 0});
    slider.OnTouchDrag({5, 0});   // past the end
    slider.OnTouchDrag({-5, 0});  // and past the other
    // 0.6 × 0.5 gives 0.3. The touches at 5 and -5 would give 2.5 and -2.5 and are held to the
    // ends of the range, 0.47 and -0.2. Listeners hear the limited value.
    EXPECT_EQ(heard, (std::vector<float>{0.3f, 0.47f, -0.2f}));
    EXPECT_FLOAT_EQ(slider.t->localPosition().x, -0.2f);
}

TEST_F(SwitchAndSliderTest, TheStickDragsTheKnobWhileDragModeIsOn) {
    BasicSlider& slider = MakeSlider<BasicSlider>();
    EXPECT_TRUE(slider.Accept());
    EXPECT_TRUE(FlowManager::IsDragEnabled());
    // Starts just short of the right end, so the first push already reaches the limit of 0.47. The
    // second push cannot move the knob further, yet listeners are told again.
    slider.lastPos = 0.46f;
    std::vector<float> heard;
    slider.onChange.Add(*this, [&](float value) { heard.push_back(value); });
    slider.Drag({1, 0, 0});
    slider.Drag({1, 0, 0});
    EXPECT_EQ(heard, (std::vector<float>{0.47f, 0.47f}));
    // Accept works as a toggle: the first call turned drag mode on, and this one turns it off.
    slider.Accept();
    EXPECT_FALSE(FlowManager::IsDragEnabled());
}

class ScrollBarTest : public SwitchAndSliderTest {
protected:
    // A roller of n cards with its scroll bar.
    Roller& MakeRoller(int cards, float xDelta = 0) {
        engine::GameObject& parent = engine::GameObject::Create("Page");
        engine::GameObject& object = Inactive("Roller");
        object.transform().SetParent(&parent.transform());
        auto& roller = object.AddComponent<Roller>();
        roller.init = false;
        roller.xDelta = xDelta;
        for (int i = 0; i < cards; ++i) {
            roller.itemElements.emplace_back(&engine::GameObject::Create("Card").transform());
        }
        bar = &MakeSlider<Slider>();
        // The link goes both ways: the roller moves the knob through its slider, and the knob
        // scrolls the strip through its roller. Both ends are set before the roller is switched
        // on.
        bar->roller = &roller;
        roller.slider = bar;
        object.SetActive(true);
        return roller;
    }
    // Null until MakeRoller has run. It points at a component owned by its game object.
    Slider* bar = nullptr;
};

TEST_F(ScrollBarTest, TheKnobMapsTheRollersRangeOntoItsTrack) {
    Roller& roller = MakeRoller(8);  // p in [-5, 0]
    EXPECT_FLOAT_EQ(bar->t->localPosition().x, -0.2f);
    roller.SetActualPosition(-5);
    EXPECT_FLOAT_EQ(bar->t->localPosition().x, 0.47f);
    // Half of the range lands on half of the track: -0.2 + 0.5 × 0.67 = 0.135.
    roller.SetActualPosition(-2.5f);
    EXPECT_NEAR(bar->t->localPosition().x, 0.135f, 1e-5f);
    // While the bar is touched, the roller must not move the knob. Otherwise position 0 would send
    // it back to -0.2 under the finger.
    bar->touched = true;
    roller.SetActualPosition(0);
    EXPECT_NEAR(bar->t->localPosition().x, 0.135f, 1e-5f);  // the finger holds it
}

TEST_F(ScrollBarTest, AnEmptyRangeKeepsTheKnobAtItsStart) {
    // Three cards leave nothing to scroll, so the range has zero length. Dividing by it would give
    // NaN, which the last check looks for in the stored position.
    Roller& roller = MakeRoller(3);
    roller.SetActualPosition(0);
    EXPECT_FLOAT_EQ(bar->t->localPosition().x, -0.2f);
    EXPECT_FALSE(std::isnan(bar->sliderPos.x));
}

TEST_F(ScrollBarTest, DraggingTheKnobScrollsTheRoller) {
    Roller& roller = MakeRoller(20);
    bar->OnClick({0.2f, 0});  // k = 0.1; lastPos was 0: the roller moves by (0 − 0.1) × 10
    EXPECT_FLOAT_EQ(roller.actualPosition(), -1);
    bar->OnTouchDrag({0.4f, 0});  // Δ 0.2 world units: −0.2 × 0.5 × 10
    EXPECT_FLOAT_EQ(roller.actualPosition(), -2);
    EXPECT_FLOAT_EQ(bar->t->localPosition().x, 0.2f);
    // The roller moves by the change since the last touch and not by the knob's place, so a second
    // drag to the same x adds nothing.
    bar->OnTouchDrag({0.4f, 0});  // held still
    EXPECT_FLOAT_EQ(roller.actualPosition(), -2);
    bar->OnRelease({0.4f, 0});
    EXPECT_FALSE(bar->touched);
    roller.roolSpeedDif = 10;  // a special offer widens the strip
    bar->Drag({1, 0, 0});
    EXPECT_FLOAT_EQ(roller.actualPosition(), -2.2f);
}

}  // namespace
}  // namespace uitest
