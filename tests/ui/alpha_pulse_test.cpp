// The alpha pulses: their fades and breaks follow the Global timeline and
// stand still while it is frozen; the cycles end in the states they should;
// the group pulse passes each child its share; the button shine pulse runs on
// engine time.

#include "game/ui/widgets/alpha_pulse.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/ui/widgets/alpha_pulse_multiple.h"
#include "game/ui/widgets/alpha_pulse_renderers.h"
#include "game/ui/widgets/button_shine.h"
#include "game/ui/widgets/pulse.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {
namespace {

// Ten frames make one second, so the frame counts below read as tenths of a second.
constexpr float kAlphaPulseFrame = 0.1f;

class AlphaPulseTest : public WidgetTest {
protected:
    // The sprite renderer goes on first with its alpha set, so it is already there when the pulse
    // is added. The callbacks count into the fixture, which means that all pulses of one test
    // share the two counters.
    AlphaPulseSpriteRenderer& MakePulse(float startAlpha = 0) {
        engine::GameObject& object = engine::GameObject::Create("Pulse");
        object.AddComponent<engine::SpriteRenderer>().color.a = startAlpha;
        auto& pulse = object.AddComponent<AlphaPulseSpriteRenderer>();
        pulse.onVisible = [this] { ++visible; };
        pulse.onInvisible = [this] { ++invisible; };
        return pulse;
    }
    static float Alpha(AlphaPulse& pulse) { return pulse.GetRendererAlpha(); }

    int visible = 0;
    int invisible = 0;
};

// Only unfrozen frames count: the fade in takes 1 s and the break lasts until 1.5 s. The checks
// fall at 0.3 s in the fade, at 1.2 s in the break and at 2.0 s in the fade out.
TEST_F(AlphaPulseTest, FadesAndBreaksStandStillWhileGlobalTimeIsFrozen) {
    AlphaPulseSpriteRenderer& pulse = MakePulse();
    pulse.StartAnim(true, false, 1, 0.5f, 0, 1);
    engine.RunFrames(3, kAlphaPulseFrame);
    const float before = Alpha(pulse);
    EXPECT_GT(before, 0.1f);
    TimeManager::FreezeTime();
    // Twenty frames are 2 s, longer than the whole fade, so a fade that ignored the freeze would
    // surely show.
    engine.RunFrames(20, kAlphaPulseFrame);
    EXPECT_FLOAT_EQ(Alpha(pulse), before);
    TimeManager::UnFreezeTime();
    engine.RunFrames(9, kAlphaPulseFrame);
    EXPECT_EQ(pulse.state, AlphaPulse::AnimState::FadeInBreak);  // in the break at full alpha
    EXPECT_FLOAT_EQ(Alpha(pulse), 1.0f);
    TimeManager::FreezeTime();
    engine.RunFrames(20, kAlphaPulseFrame);
    EXPECT_EQ(pulse.state, AlphaPulse::AnimState::FadeInBreak);  // the break waits too
    TimeManager::UnFreezeTime();
    engine.RunFrames(8, kAlphaPulseFrame);
    EXPECT_EQ(pulse.state, AlphaPulse::AnimState::FadeOut);
    EXPECT_LT(Alpha(pulse), 1.0f);
}

TEST_F(AlphaPulseTest, CyclesWithoutPulsingEndVisibleOrInvisible) {
    struct Case {
        const char* name;
        bool returns;
        float minAlpha;
        AlphaPulse::AnimState end;
        int visibleCalls;
        int invisibleCalls;
        bool rendererOn;
    };
    // A cycle that does not return ends visible and reports only that. One that returns reports
    // only its end, and it switches the renderer off even when its lowest alpha is 0.3 and not
    // zero.
    for (const Case& c :
         {Case{"stays visible", false, 0, AlphaPulse::AnimState::Visible, 1, 0, true},
          Case{"returns and hides", true, 0, AlphaPulse::AnimState::Invisible, 0, 1, false},
          Case{"hides above a floor", true, 0.3f, AlphaPulse::AnimState::Invisible, 0, 1, false}}) {
        // Pulses of earlier cases are still in the scene; they have ended and must add nothing to
        // the counts.
        visible = invisible = 0;
        AlphaPulseSpriteRenderer& pulse = MakePulse();
        pulse.StartAnim(false, c.returns, 0.5f, 0, c.minAlpha, 1);
        // Three seconds, well beyond a fade in and a fade out of 0.5 s each, so a callback that
        // repeated would be counted.
        engine.RunFrames(30, kAlphaPulseFrame);
        EXPECT_EQ(pulse.state, c.end) << c.name;
        EXPECT_EQ(visible, c.visibleCalls) << c.name;
        EXPECT_EQ(invisible, c.invisibleCalls) << c.name;
        EXPECT_EQ(pulse._renderer.Get()->enabled(), c.rendererOn) << c.name;
    }
}

// The alpha starts at 1, above the limit of 0.8. No frame is run, so StartAnim itself has to lower
// the alpha to the limit, finish the fade and report it.
TEST_F(AlphaPulseTest, AFadeInFromTheTopEndsInItsFirstStep) {
    AlphaPulseSpriteRenderer& pulse = MakePulse(1);
    pulse.maxAlpha = 0.8f;
    pulse.StartAnim();
    EXPECT_FLOAT_EQ(Alpha(pulse), 0.8f);
    EXPECT_EQ(pulse.state, AlphaPulse::AnimState::Visible);
    EXPECT_EQ(visible, 1);
}

TEST_F(AlphaPulseTest, SetParamsKeepsLimitsGivenAsMinusOne) {
    AlphaPulseSpriteRenderer& pulse = MakePulse();
    pulse.SetParams(true, true, 2, 1, 0.2f, 0.9f);
    // A limit of −1 means "keep the old one", so 0.2 and 0.9 survive while the period does change
    // to 3.
    pulse.SetParams(false, false, 3, 0, -1, -1);
    EXPECT_FLOAT_EQ(pulse.GetMinAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(pulse.GetMaxAlpha(), 0.9f);
    EXPECT_FLOAT_EQ(pulse.periodTime, 3);
}

TEST_F(AlphaPulseTest, DisableOnAnInactiveObjectHidesAtOnce) {
    AlphaPulseSpriteRenderer& pulse = MakePulse(1);
    engine::SpriteRenderer* renderer = pulse._renderer.Get();
    // An inactive object gets no frames in which to fade, so Disable has to do everything before
    // it returns: zero alpha, renderer off, callback and state.
    pulse.gameObject().SetActive(false);
    pulse.Disable();
    EXPECT_FLOAT_EQ(renderer->color.a, 0);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(invisible, 1);
    EXPECT_EQ(pulse.state, AlphaPulse::AnimState::Invisible);
}

// A child gets the group's alpha less its own minimum: 0.7 − 0 = 0.7 for the plain one and 0.7 −
// 0.2 = 0.5 for the floored one. The group still reads back 0.7.
TEST_F(AlphaPulseTest, TheGroupPassesEachChildItsShare) {
    AlphaPulseSpriteRenderer& plain = MakePulse();
    AlphaPulseSpriteRenderer& floored = MakePulse();
    floored.minAlpha = 0.2f;
    auto& group = engine::GameObject::Create("Group").AddComponent<AlphaPulseMultiple>();
    group.renderers = {&plain, &floored};
    group.SetRendererAlpha(0.7f);
    EXPECT_FLOAT_EQ(Alpha(plain), 0.7f);
    EXPECT_FLOAT_EQ(Alpha(floored), 0.5f);
    EXPECT_FLOAT_EQ(group.GetRendererAlpha(), 0.7f);
    group.SetFloatProperty("_GrayscaleFactor", 1);
    EXPECT_FLOAT_EQ(group.GetFloatProperty("_GrayscaleFactor"), 1);
    EXPECT_FLOAT_EQ(floored.GetFloatProperty("_GrayscaleFactor"), 1);
    // With no children left the property reads 0, although 1 was set before: the value lives in
    // the children, not in the group.
    group.renderers.clear();
    EXPECT_FLOAT_EQ(group.GetFloatProperty("_GrayscaleFactor"), 0);
}

TEST_F(AlphaPulseTest, TheShinePulseRisesAndFallsOnEngineTimeAndIgnoresTurnOffWithoutParticles) {
    TimeManager::FreezeTime();  // plays no part here
    auto& shine = engine::GameObject::Create("Shine").AddComponent<ButtonShine>();
    shine.shineRenderer = &shine.gameObject().AddComponent<engine::MeshRenderer>();
    // Made inactive so that the shine is assigned before the pulse first becomes active.
    engine::GameObject& object = Inactive("Pulse");
    auto& pulse = object.AddComponent<Pulse>();
    pulse.shine = &shine;
    object.SetActive(true);
    // No particles are assigned, so this call must leave the object active; the frames below need
    // it running.
    pulse.TurnOff();
    EXPECT_TRUE(object.activeSelf());
    std::vector<float> levels;
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(kAlphaPulseFrame);
        engine::MaterialPropertyBlock block;
        // The level is read from the renderer's property block, where the red channel of the
        // colour stands for it.
        shine.shineRenderer.Get()->GetPropertyBlock(block);
        levels.push_back(block.GetColor("_Color").r);
    }
    // 0.1 s / 7 per frame: the top (≥ 0.15) after about 11 frames, then back down.
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), 0.157f, 0.01f);
    EXPECT_LT(levels.back(), 0.1f);
}

}  // namespace
}  // namespace uitest
