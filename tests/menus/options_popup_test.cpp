// The options popup of the shipped menu scene, set by a finger: its music
// and sound switches write the record's flags and tell the sound players,
// and its look-sensitivity slider stores the fraction the knob is dragged to.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "game/data/player_data.h"
#include "game/fx/sound_manager.h"
#include "game/player/options.h"
#include "game/player/sensitivity_manager.h"
#include "game/services/privacy_policy_settings.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/basic_slider.h"
#include "game/ui/widgets/switch_button.h"
#include "tests/menus/menu_scene_support.h"

namespace {

class OptionsPopupTest : public menutest::MenuScene {
protected:
    OptionsPopupTest() {
        StartedUp();
        Global::firstTime = false;
        Enter();
        SoundManager::muteSound.Add("count", [this] { ++muteEvents; });
        menu->OpenOptionsPage();
        Settle();
    }
    // The shown popup's widget of that name, and where it is on the screen.
    template <class W>
    static W* Shown(const std::string& name) {
        for (W* widget : engine::FindObjectsOfType<W>())
            if (widget->gameObject().activeInHierarchy() && widget->gameObject().name() == name)
                return widget;
        return nullptr;
    }
    static engine::Vector2 ScreenOfObject(const engine::Component& widget) {
        const engine::Camera& camera = *engine::FindObjectOfType<MenuTouchInput>()->menuCamera;
        const engine::Vector3 screen = camera.WorldToScreenPoint(widget.transform().position());
        return {screen.x, screen.y};
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::InputInjector::TouchDown(0, from);
        engine.RunFrame();
        engine::InputInjector::TouchMove(0, to);
        engine.RunFrame();
        engine::InputInjector::TouchUp(0, to);
        engine.RunFrame();
    }
    int muteEvents = 0;
};

TEST_F(OptionsPopupTest, TheSwitchesTurnMusicAndSoundOffAndOnInTheRecord) {
    struct Case {
        const char* name;
        bool (*flag)();
    };
    const Case cases[] = {{"MusicSwitch", &Options::musicOn}, {"SoundSwitch", &Options::soundOn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchButton* toggle = Shown<SwitchButton>(c.name);
        ASSERT_NE(toggle, nullptr);
        ASSERT_TRUE(c.flag()) << "on for a new player";
        EXPECT_TRUE(toggle->isOn);
        const int before = muteEvents;
        TapAt(ScreenOfObject(*toggle));
        EXPECT_FALSE(c.flag()) << "at " << ScreenOfObject(*toggle).x << ", " << ScreenOfObject(*toggle).y;
        EXPECT_FALSE(toggle->isOn);
        EXPECT_EQ(muteEvents, before + 1) << "the sound players hear of it";
        TapAt(ScreenOfObject(*toggle));
        EXPECT_TRUE(c.flag());
    }
    // Each switch wrote only its own flag.
    TapAt(ScreenOfObject(*Shown<SwitchButton>("MusicSwitch")));
    EXPECT_FALSE(PlayerData::prefs().musicEnabled);
    EXPECT_TRUE(PlayerData::prefs().soundEnabled);
}

TEST_F(OptionsPopupTest, TheSliderStoresTheSensitivityItIsDraggedTo) {
    BasicSlider* slider = Shown<BasicSlider>("SensitivitySlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(Shown<BasicSlider>("SensitivityGamePadSlider"), nullptr) << "the touch form's slider only";
    EXPECT_FLOAT_EQ(SensitivityManager::StoredFraction(SensitivityManager::kTouchKey), 0.5f);
    // The track's middle lies where the knob's range has its middle, under the finger's reach.
    const engine::Vector2 track = ScreenOfObject(*slider);
    struct Case {
        const char* name;
        float fromPixels, toPixels;  // from the track's middle
        float fraction;
    };
    const Case cases[] = {{"beyond the right end", 0, 400, 1.0f},
                          {"beyond the left end", 0, -400, 0.0f},
                          {"back to the middle", 50, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag({track.x + c.fromPixels, track.y}, {track.x + c.toPixels, track.y});
        EXPECT_NEAR(SensitivityManager::StoredFraction(SensitivityManager::kTouchKey), c.fraction, 1e-4f)
            << "knob at " << slider->lastPos;
    }
    EXPECT_FLOAT_EQ(SensitivityManager::StoredFraction(SensitivityManager::kGamePadKey), 0.5f)
        << "the gamepad's stays";
}

// The options' gamepad button opens the gamepad form, with the gamepad's
// sensitivity slider; its OK button leads back to the options.
TEST_F(OptionsPopupTest, TheGamepadButtonOpensTheGamepadOptionsAndTheirOkButtonComesBack) {
    const auto open = [] {
        const AnimationHelper* shown = PopupHelper::Instance()->activeAnimationHelper.Get();
        return shown != nullptr ? shown->gameObject().name() : std::string();
    };
    ASSERT_EQ(open(), "OptionsPopup(Clone)");
    const auto* toGamepad = Shown<PopupButton>("GamepadButton");
    ASSERT_NE(toGamepad, nullptr);
    TapAt(ScreenOfObject(*toGamepad));
    Settle();
    EXPECT_EQ(open(), "OptionsPopupGamepad(Clone)");
    EXPECT_NE(Shown<BasicSlider>("SensitivityGamePadSlider"), nullptr);

    const auto* ok = Shown<PopupButton>("Button0");
    ASSERT_NE(ok, nullptr);
    TapAt(ScreenOfObject(*ok));
    Settle();
    EXPECT_EQ(open(), "OptionsPopup(Clone)");
}

// Both forms of the options lead to the privacy policy in the system browser.
TEST_F(OptionsPopupTest, ThePrivacyButtonOpensThePolicyInTheBrowserFromEitherForm) {
    const std::string url = Vexmo::Other::Info::PrivacyPolicySettings::Load().url;
    ASSERT_FALSE(url.empty());
    for (const char* form : {"touch", "gamepad"}) {
        SCOPED_TRACE(form);
        if (std::string(form) == "gamepad") {
            TapAt(ScreenOfObject(*Shown<PopupButton>("GamepadButton")));
            Settle();
        }
        const auto* policy = Shown<PopupButton>("PrivacyPolicyButton");
        ASSERT_NE(policy, nullptr);
        const size_t before = engine::Application::OpenedUrls().size();
        TapAt(ScreenOfObject(*policy));
        ASSERT_EQ(engine::Application::OpenedUrls().size(), before + 1);
        EXPECT_EQ(engine::Application::OpenedUrls().back(), url);
    }
}

}  // namespace
