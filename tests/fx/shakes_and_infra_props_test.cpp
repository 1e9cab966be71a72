// The enveloped object shake, the hand-held noise shakes, and the props that
// take part in infravision and the Global timeline.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/fx/infra/green_night_vision.h"
#include "game/fx/infra/infra_object.h"
#include "game/fx/infra/mat_anim_infra_object.h"
#include "game/fx/infra/particle_scene_object.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/shake/handheld_noise_shake.h"
#include "game/fx/shake/shake.h"
#include "game/fx/shake/shake_helper.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using Timelines = TimeManager::Timelines;

// Checks shakes by their envelope and limits, as their offsets vary, and checks props by what they
// register with and how they answer it. The infravision registry and the TimeManager are shared
// state: props join them when they become active or enabled and leave when they are disabled. The
// fixture empties the registry before and after a test, because several tests compare its exact
// size.
class ShakesAndInfraPropsTest : public FxTest {
protected:
    ShakesAndInfraPropsTest() { InfraVisionHelper::ResetForTesting(); }
    ~ShakesAndInfraPropsTest() override { InfraVisionHelper::ResetForTesting(); }
};

// The shake adds an offset scaled by an envelope that is 0 at both ends and about 1 in the middle.
// The offset itself varies, so the test checks bounds along the way and an exact position at the
// end.
TEST_F(ShakesAndInfraPropsTest, AShakeRisesAndFallsAndEndsAtItsOrigin) {
    Shake& shake = engine::GameObject::Create("Camera").AddComponent<Shake>();
    shake.StartShake(0.5f, {1, 1, 0});
    EXPECT_TRUE(shake.isShaking);
    engine.RunFrames(10, 0.025f);  // 0.25 s: the middle of the envelope
    // The tolerance allows for frame steps that do not land exactly on the middle of the envelope.
    EXPECT_NEAR(shake.diminishingControl, 1.0f, 0.06f);
    const engine::Vector3 offset = shake.transform().localPosition();
    // The envelope does not exceed 1, so the amount of 1 is also the limit of the offset. The z
    // amount is 0, which keeps z at exactly 0.
    EXPECT_LE(std::fabs(offset.x), 1.0f);
    EXPECT_EQ(offset.z, 0.0f);
    // Together with the first ten frames this is 0.55 s, just past the 0.5 s asked for.
    engine.RunFrames(12, 0.025f);
    EXPECT_FALSE(shake.isShaking);
    // Progress is held at 1, although 0.55 s of 0.5 s would come to 1.1.
    EXPECT_EQ(shake.percentage, 1.0f);
    EXPECT_EQ(shake.transform().localPosition(), engine::Vector3(0, 0, 0)) << "the envelope is 0 at the end";
}

// A new request is compared with the length of the offset now applied, not with the amount of the
// running shake. A weaker one changes nothing, and a stronger one begins part way up its own
// envelope so that the view does not jump.
TEST_F(ShakesAndInfraPropsTest, AWeakerShakeIsIgnoredWhileAStrongerOneRestartsPartWay) {
    Shake& shake = engine::GameObject::Create("Camera").AddComponent<Shake>();
    shake.StartShake(1, {2, 2, 2});
    engine.RunFrames(30, 1.0f / 60);  // halfway: envelope about 1
    const float progress = shake.percentage;
    // newPos is the offset before the envelope, so the product is the distance the object stands
    // from its origin right now.
    const float current = shake.newPos.magnitude() * shake.diminishingControl;

    shake.StartShake(1, engine::Vector3(current * 0.5f, 0, 0));
    // Exact equality shows that the running routine was not restarted, since a restart would have
    // taken a step at once.
    EXPECT_EQ(shake.percentage, progress) << "no longer than the current offset: ignored";
    EXPECT_EQ(shake.shakeAmount, engine::Vector3(2, 2, 2));

    shake.StartShake(3, {10, 10, 10});
    // The length of (10, 10, 10) is about 17.32. If the running offset were 2 long, the new shake
    // would begin at 2 / 17.32 = 0.115, and its first step of 1/60 s out of 3 s adds 0.0056.
    EXPECT_EQ(shake.shakeAmount, engine::Vector3(10, 10, 10));
    // The restarted routine takes its first step at once: one frame of the new 3 s.
    EXPECT_NEAR(shake.percentage, current / engine::Vector3(10, 10, 10).magnitude() + (1.0f / 60) / 3, 1e-5f)
        << "it starts where the running offset stands on the new envelope";
    EXPECT_GT(shake.percentage, 0.0f);
}

TEST_F(ShakesAndInfraPropsTest, TheLevelShakerIgnoresAZeroAmount) {
    ShakeHelper::ShakeCam({1, 0, 0}, 1);  // no helper yet: nothing
    engine::GameObject& host = Inactive("ShakeHelper");
    Shake& shake = host.AddComponent<Shake>();
    // The helper needs its shake before activation; from then on the static ShakeCam call can
    // reach it.
    host.AddComponent<ShakeHelper>().shake = &shake;
    host.SetActive(true);
    // The test names no object to shake, so the set-up has to fall back to the host's own
    // transform.
    EXPECT_EQ(shake.shakedObject.Get(), &host.transform());
    // A zero amount must not start the routine, while 0.1 on a single axis is enough to do so.
    ShakeHelper::ShakeCam({0, 0, 0}, 1);
    EXPECT_FALSE(shake.isShaking);
    ShakeHelper::ShakeCam({0.1f, 0, 0}, 1);
    EXPECT_TRUE(shake.isShaking);
}

// The type decides which parts of the pose are touched. The rest pose is the one the object has
// when the shake begins, so its position is set before the component is added.
TEST_F(ShakesAndInfraPropsTest, HandHeldNoiseStaysWithinItsRangesAroundTheRestPose) {
    struct Case {
        const char* name;
        HandheldNoiseShake::NoiseType type;
        bool moves;
        bool turns;
    };
    const Case cases[] = {{"dual", HandheldNoiseShake::NoiseType::Dual, true, true},
                          {"position", HandheldNoiseShake::NoiseType::Position, true, false},
                          {"rotation", HandheldNoiseShake::NoiseType::Rotation, false, true},
                          {"none", HandheldNoiseShake::NoiseType::None, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& host = engine::GameObject::Create("Hand");
        host.transform().SetLocalPosition({5, 1, 0});
        ShakeCam& shake = host.AddComponent<ShakeCam>();
        // The object is already active here, but no frame has run, so the type and speeds are
        // still in time for the first step.
        shake.type = c.type;
        shake.positionShakeSpeed = 50;
        shake.rotationShakeSpeed = 50;
        engine.RunFrames(30, 0.1f);
        // Subtracting the rest position leaves the noise alone. A shake around the origin would
        // show up as an offset of about 5.
        const engine::Vector3 offset = host.transform().localPosition() - engine::Vector3(5, 1, 0);
        EXPECT_EQ(offset.magnitude() > 0, c.moves);
        EXPECT_LE(std::fabs(offset.x), 0.1f + 1e-5f);
        const float turned =
            engine::Quaternion::Angle(host.transform().localRotation(), engine::Quaternion::identity());
        // A computed angle can differ slightly from 0 through rounding, hence a small threshold
        // instead of a comparison with 0.
        EXPECT_EQ(turned > 1e-3f, c.turns);
        // Three turns of 4 degrees about different axes combine to about 4 x 1.73 = 6.9 degrees,
        // just under the limit.
        EXPECT_LE(turned, 7.0f);  // at most 4 degrees about each axis
    }
}

// Activation finds the renderer on the same object, copies the template's lightmap placement to it
// and joins the registry. Deactivation leaves the registry again.
TEST_F(ShakesAndInfraPropsTest, APropHiddenByInfravisionFollowsTheRegistry) {
    engine::GameObject& lit = engine::GameObject::Create("TemplateRock");
    engine::MeshRenderer& templateRenderer = lit.AddComponent<engine::MeshRenderer>();
    templateRenderer.lightmapIndex = 3;
    templateRenderer.lightmapScaleOffset = {0.5f, 0.5f, 0.25f, 0};
    engine::GameObject& rock = Inactive("Rock");
    engine::MeshRenderer& renderer = rock.AddComponent<engine::MeshRenderer>();
    InfraObject& prop = rock.AddComponent<InfraObject>();
    prop.disableOnInfra = true;
    prop.templateRenderer = &templateRenderer;
    rock.SetActive(true);
    EXPECT_EQ(prop._renderer.Get(), &renderer);
    EXPECT_EQ(renderer.lightmapIndex, 3);
    EXPECT_EQ(renderer.lightmapScaleOffset, engine::Vector4(0.5f, 0.5f, 0.25f, 0));
    // Must stop the test on failure, because the lines below index element 0.
    ASSERT_EQ(InfraVisionHelper::infravisionObjects.size(), 1u);

    // The call goes through the registry entry, not through prop, which shows that the entry leads
    // back to this very renderer.
    InfraVisionHelper::infravisionObjects[0].Get()->InfraOn();
    EXPECT_FALSE(renderer.enabled());
    InfraVisionHelper::infravisionObjects[0].Get()->InfraOff();
    EXPECT_TRUE(renderer.enabled());
    rock.SetActive(false);
    EXPECT_TRUE(InfraVisionHelper::infravisionObjects.empty());
}

// Enabling and disabling keep two registrations in step, one for infravision and one for the
// Global timeline. After OnQuit, disabling no longer removes either.
TEST_F(ShakesAndInfraPropsTest, AnimatedMaterialPropsStayRegisteredWhileTheApplicationQuits) {
    engine::GameObject& host = engine::GameObject::Create("Waterfall");
    MatAnimInfraObject& prop = host.AddComponent<MatAnimInfraObject>();
    TimeManager& time = *TimeManager::Instance();
    // The object was created active, so adding the component registers it at once, without a
    // frame.
    EXPECT_EQ(InfraVisionHelper::infravisionObjects.size(), 1u);
    EXPECT_EQ(time.FollowerCount(Timelines::Global), 1u);
    prop.SetEnabled(false);
    EXPECT_EQ(InfraVisionHelper::infravisionObjects.size(), 0u);
    EXPECT_EQ(time.FollowerCount(Timelines::Global), 0u);
    prop.SetEnabled(true);
    // The order matters: the quit notice has to come before the disabling, as the same
    // SetEnabled(false) above did remove both registrations.
    prop.OnQuit();
    prop.SetEnabled(false);
    EXPECT_EQ(InfraVisionHelper::infravisionObjects.size(), 1u);
    EXPECT_EQ(time.FollowerCount(Timelines::Global), 1u);
}

// The effect passes the timeline's state on to its particle system as soon as it changes; no frame
// runs in this test.
TEST_F(ShakesAndInfraPropsTest, MapParticlesPauseWithTheGlobalTimelineAndRunAtItsScale) {
    engine::GameObject& host = Inactive("Fireflies");
    engine::ParticleSystem& system = host.AddComponent<engine::ParticleSystem>();
    ParticleSceneObject& effect = host.AddComponent<ParticleSceneObject>();
    effect.particle = &system;
    host.SetActive(true);
    // The system has to be playing before the stop, so that the later start has something to
    // resume.
    system.Play();
    EXPECT_TRUE(InfraVisionHelper::infravisionObjects.empty()) << "it does not join infravision";

    TimeManager& time = *TimeManager::Instance();
    time.StopTime(Timelines::Global);
    EXPECT_TRUE(effect.paused);
    EXPECT_TRUE(system.isPaused());
    time.StartTime(Timelines::Global);
    EXPECT_FALSE(effect.paused);
    EXPECT_TRUE(system.isPlaying());
    time.SetTimeScale(Timelines::Global, 0.25f);
    // The scale is handed over unchanged as the simulation speed: 0.25 makes the particles run at
    // a quarter of their normal rate.
    EXPECT_EQ(system.main.simulationSpeed, 0.25f);
}

TEST_F(ShakesAndInfraPropsTest, NightVisionDrawsTheImageThroughItsShader) {
    // The effect finds its shader by name, so the name has to be registered before the effect sets
    // itself up.
    engine::Shader::Register({"Image Effects/Night Vision"});
    GreenNightVision& effect = engine::GameObject::Create("Camera").AddComponent<GreenNightVision>();
    engine.RunFrame();
    ASSERT_TRUE(effect.mat);
    EXPECT_EQ(effect.mat->shader(), engine::Shader::Find("Image Effects/Night Vision"));
    engine::RenderTexture source(8, 8, 0);
    engine::RenderTexture destination(8, 8, 0);
    effect.PostProcessImage(source, destination);
    EXPECT_EQ(engine::Graphics::BlitLog().back().material, effect.mat.get());
    // The expected value is built from the same clock and the same float conversion as the effect
    // uses. No frame runs between the draw and this line, so the exact comparison can hold.
    const float expected = std::sin(static_cast<float>(engine::Time::time()) * engine::Time::deltaTime());
    EXPECT_EQ(effect.mat->GetFloat("time"), expected);
}

}  // namespace
}  // namespace fxtest
