// Infravision: the wanted/on/off states, the battery on the Global timeline,
// the registry and the global shader state, the sounds, and the power-recharger
// lesson an empty battery may start.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/data/player_prefs_controller.h"
#include "game/fx/infra/infravision_manager.h"
#include "game/fx/infra_vision_helper.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/weapon.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using Timelines = TimeManager::Timelines;
// A fixed frame length in seconds, so that a battery charge turns into a known number of frames.
constexpr float kInfravisionFrame = 0.05f;

// Records the looks it is switched to.
class Prop final : public engine::Component, public InfraMatChanger {
public:
    void InfraOn() override { heard.push_back("on"); }
    void InfraOff() override { heard.push_back("off"); }
    // Joining and leaving the registry follow the object's own activation. Registering doesn't
    // report the current look, so the list stays empty until infravision is switched.
    void OnActivated() override { InfraVisionHelper::Register(*this); }
    void OnDeactivated() override { InfraVisionHelper::Unregister(*this); }
    std::vector<std::string> heard;
};

// Each test sets the scope and the charge, presses the button through Click and runs frames. Two
// flags on the helper matter: infraEnabled is the player's wish, and infravisionActive says
// whether it is on now. Zooming out clears the second and keeps the first, while an empty battery
// clears both. The shader state, the registered objects and the sounds follow the switch itself,
// so tests read them right after a call, and run frames where the battery has to drain.
class InfravisionTest : public FxTest {
protected:
    InfravisionTest() {
        // The preferences live in a static optional. It is filled before the components are made
        // and emptied again in the destructor, as it would otherwise outlast the test.
        PlayerPrefsController::prefsContainer.emplace();
        GameStatusHolder::gameStatus = GameStatus::Ingame;
        hud = &engine::GameObject::Create("HUD").AddComponent<GameGUI>();
        GameGUI::instance = hud;
        hud->isScopeActive = false;
        weapon = &engine::GameObject::Create("Weapon").AddComponent<Weapon>();
        Weapon::instance = weapon;
        // The renderer and the colour are set while the host is inactive, so the helper finds them
        // when it is activated.
        engine::GameObject& host = Inactive("Infravision");
        battery = &host.AddComponent<engine::MeshRenderer>();
        battery->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
        helper = &host.AddComponent<InfraVisionHelper>();
        helper->progressRenderer = battery;
        // The alpha is 0 on purpose: a test expects 1 in the global colour while infravision is
        // on, which shows that the helper sets the alpha itself.
        helper->infra = engine::Color(0.2f, 1, 0.4f, 0);
        host.SetActive(true);
        prop = &engine::GameObject::Create("Prop").AddComponent<Prop>();
    }
    ~InfravisionTest() override { PlayerPrefsController::prefsContainer.reset(); }

    // Zooms in as play does. The scope and the weapon change first, because the attempt to turn on
    // looks at the zoom state, and it succeeds only if the wish is still there.
    void ScopeUp() {
        hud->isScopeActive = true;
        weapon->zoomStatus(ZoomStatus::Zoomed);
        InfraVisionHelper::TryTurnOnInfravision();
    }
    void ScopeDown() {
        hud->isScopeActive = false;
        weapon->zoomStatus(ZoomStatus::UnZoomed);
        // False means that the player didn't ask for it: infravision goes off but the wish stays,
        // so the next ScopeUp can bring it back.
        InfraVisionHelper::TurnOffInravision(false);
    }
    [[nodiscard]] float Progress() const { return battery->material()->GetFloat("_Progress"); }
    // Frames of zoomed play until infravision goes off; -1 if it stays on.
    int FramesUntilOff(int limit) {
        // Frames count from 1, so the result is the number of frames run, including the one in
        // which it went off. The -1 for no end can't match an expected count.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.RunFrame(kInfravisionFrame);
            if (!helper->infravisionActive) return frame;
        }
        return -1;
    }

    GameGUI* hud = nullptr;
    Weapon* weapon = nullptr;
    engine::MeshRenderer* battery = nullptr;
    InfraVisionHelper* helper = nullptr;
    Prop* prop = nullptr;
};

TEST_F(InfravisionTest, TheBatteryDrainsOnTheGlobalTimelineOnlyWhileZoomed) {
    struct Case {
        const char* name;
        float charge;
        float globalScale;
        int frames;  // of 0.05 s until it goes off
    };
    // A frame drains 0.05 times the timeline's scale. So 0.3 / 0.05 is 6 frames, and at half scale
    // 10 / 0.025 is 400.
    const Case cases[] = {{"0.3 s at scale 1", 0.3f, 1, 6}, {"10 s at half scale lasts 20 s", 10, 0.5f, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeManager::Instance()->SetTimeScale(Timelines::Global, c.globalScale);
        // Setting the timer also sets what counts as full, which is why both 0.3 and 10 seconds
        // start out as a full battery.
        InfraVisionHelper::SetInfravisionTimer(c.charge);
        EXPECT_TRUE(InfraVisionHelper::IsFull());
        hud->isScopeActive = true;
        weapon->zoomStatus(ZoomStatus::Zoomed);
        // Click is a toggle on the wish. It turns infravision on in the second case as well,
        // because the empty battery of the first one cleared the wish.
        InfraVisionHelper::Click();
        ASSERT_TRUE(helper->infravisionActive);
        engine.RunFrame(kInfravisionFrame);
        EXPECT_FALSE(InfraVisionHelper::IsFull()) << "any drain makes the recharger usable";
        // The extra 1 is the frame already run for the IsFull check. The tolerance of one frame is
        // for rounding, as 0.05 has no exact float and the remainder may end just above or below
        // 0.
        EXPECT_NEAR(FramesUntilOff(1000) + 1, c.frames, 1);
        EXPECT_EQ(Progress(), 0.0f);
        EXPECT_FALSE(helper->infraEnabled) << "the player must press the button again";
    }
}

TEST_F(InfravisionTest, ZoomingOutKeepsTheWishAndZoomingInTurnsItBackOn) {
    InfraVisionHelper::SetInfravisionTimer(5);
    // A refused press must not be remembered. If it left the wish set, the ScopeUp below would
    // turn infravision on without a press in the scope.
    InfraVisionHelper::Click();  // zoomed out: refused
    EXPECT_FALSE(helper->infraEnabled);
    ScopeUp();
    EXPECT_FALSE(helper->infravisionActive) << "zooming in after a refused press does nothing";

    InfraVisionHelper::Click();
    ASSERT_TRUE(helper->infravisionActive);
    ScopeDown();
    EXPECT_FALSE(helper->infravisionActive);
    EXPECT_TRUE(helper->infraEnabled);
    // The value is compared exactly, twice: ten zoomed-out frames must leave it as it is, and so
    // must ten frames with the timeline stopped. No frame runs between the second ScopeUp and the
    // stop, so it is still valid there.
    const float left = helper->infravisionTimer;
    engine.RunFrames(10, kInfravisionFrame);
    EXPECT_EQ(helper->infravisionTimer, left) << "no drain while zoomed out";
    ScopeUp();
    EXPECT_TRUE(helper->infravisionActive);

    TimeManager::Instance()->StopTime(Timelines::Global);
    engine.RunFrames(10, kInfravisionFrame);
    EXPECT_EQ(helper->infravisionTimer, left) << "a stopped Global timeline freezes the battery";
}

TEST_F(InfravisionTest, TheShaderStateAndTheRegistryFollowExactlyTheOnState) {
    InfraVisionHelper::SetInfravisionTimer(5);
    hud->isScopeActive = true;
    weapon->zoomStatus(ZoomStatus::Zoomed);
    InfraVisionHelper::Click();
    // The state is read straight after the click, with no frame between, so the shader globals
    // have to change within the call.
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("INFRA_ON"));
    EXPECT_EQ(engine::Shader::GetGlobalColor("_infraColor").a, 1.0f);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_infraColor").g, 1.0f);
    InfraVisionHelper::Click();
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("INFRA_ON"));
    EXPECT_EQ(engine::Shader::GetGlobalColor("_infraColor").a, 0.0f);
    // Exactly one call for each switch. Being registered or having the timer set must not tell the
    // object anything.
    EXPECT_EQ(prop->heard, (std::vector<std::string>{"on", "off"}));
    ResetHandler::ResetAll();
    EXPECT_EQ(prop->heard.back(), "off") << "a reset turns it off and the objects hear it";
}

TEST_F(InfravisionTest, TheSoundsPlayOnlyAroundARealTurnOn) {
    engine::GameObject& host = Inactive("InfravisionSounds");
    std::vector<engine::AudioSource*> sources;
    // The test tells the sources apart by the order in which they are added: the first two start
    // with infravision, the second stops when it ends, and the third is the sound of stopping.
    for (int i = 0; i < 3; ++i) {
        engine::AudioSource& source = host.AddComponent<engine::AudioSource>();
        source.SetClip(engine::AudioClip::Create("infra" + std::to_string(i), 2.0f));
        // Without this the sources could start when the host is activated, and the checks on which
        // of them plays would mean nothing.
        source.SetPlayOnAwake(false);
        sources.push_back(&source);
    }
    host.AddComponent<InfravisionManager>();
    host.SetActive(true);
    int ended = 0;
    InfravisionManager::EndInfravisionEvent.Add(ended, [&ended] { ++ended; });

    // The event and the stop sound have different conditions: listeners hear of each such request,
    // but the sound needs infravision to have been on.
    InfraVisionHelper::TurnOffInravision(true);
    EXPECT_EQ(ended, 1) << "the event is raised even when it was never on";
    EXPECT_FALSE(sources[2]->isPlaying()) << "but no stop sound";

    InfraVisionHelper::SetInfravisionTimer(5);
    hud->isScopeActive = true;
    InfraVisionHelper::Click();
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    InfraVisionHelper::Click();
    EXPECT_TRUE(sources[2]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
}

TEST_F(InfravisionTest, AnEmptyBatteryStartsTheRechargerLessonOnlyWhenItCanHelp) {
    struct Case {
        const char* name;
        HitBoxType zone;
        bool lessonDone;
        bool startsLesson;
    };
    const Case cases[] = {{"a heart mission", HitBoxType::HeartShot, false, true},
                          {"a brain mission", HitBoxType::BrainShot, false, true},
                          {"any zone", HitBoxType::Any, false, false},
                          {"a head mission", HitBoxType::HeadShot, false, false},
                          {"the lesson already done", HitBoxType::LungShot, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lesson's progress is static and an earlier case may have started it, so each case
        // begins from the untriggered step with no completed events.
        TutorialManager::rechargerStep = PowerRechargerTutStep::NotTrigerred;
        TutorialManager::completedEvents.clear();
        if (c.lessonDone)
            TutorialManager::completedEvents.push_back(TutorialEvent::CompletedPowerRechargerTut);
        // Each case has its own mission, destroyed at the end of the pass so that the next case
        // doesn't find the old kill zone.
        engine::GameObject& missionObject = engine::GameObject::Create("Mission");
        MissionInitializer& mission = missionObject.AddComponent<MissionInitializer>();
        mission.thisMission.killType = c.zone;
        // The charge lasts one frame at scale 1. Three frames are run, which leaves room for
        // rounding and for the lesson to start.
        InfraVisionHelper::SetInfravisionTimer(0.05f);
        hud->isScopeActive = true;
        weapon->zoomStatus(ZoomStatus::Zoomed);
        InfraVisionHelper::Click();
        engine.RunFrames(3, kInfravisionFrame);
        EXPECT_FALSE(helper->infravisionActive);
        // Both sides are bools, so one line covers the cases that must open the popup and those
        // that must leave the step alone.
        EXPECT_EQ(TutorialManager::rechargerStep == PowerRechargerTutStep::ShowInfoPopup, c.startsLesson);
        engine::CurrentWorld().DestroyImmediate(missionObject);
    }
}

}  // namespace
}  // namespace fxtest
