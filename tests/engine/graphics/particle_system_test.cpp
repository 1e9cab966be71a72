/*
 * Drives particle systems through whole engine frames, or through Simulate, and checks how many
 * particles live, where they are and which play state the system reports. MakeSystem gives the
 * tests a common setup of four births a second, a lifetime of one second and a speed of two, so
 * expected counts and positions follow from the number of quarter-second frames run. A system must
 * be asked to play or emit before anything appears, except in the test that leaves play on awake
 * at its default.
 */
#include "engine/graphics/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/particle_system_renderer.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

// Frames of a quarter second: with 4 particles a second, one is born a frame.
constexpr float kFrame = 0.25f;

class ParticleSystemTest : public GraphicsTest {
protected:
    // A system at the origin facing +z; it plays only when asked. Set up
    // before activation, as a template would be.
    static ParticleSystem& MakeSystem(const std::string& name = "sparks") {
        // The component is added while the object is inactive because activation is what starts a
        // system that plays on awake. Added to an active object, it could start before playOnAwake
        // is cleared.
        GameObject& object = GameObject::Create(name);
        object.SetActive(false);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.main.playOnAwake = false;
        system.main.startLifetime = 1;
        system.main.startSpeed = 2;
        system.emission.rateOverTime = 4;
        object.SetActive(true);
        return system;
    }
    static std::vector<Particle> Live(const ParticleSystem& system) {
        // The buffer is sized to the live count, so GetParticles has room for all of them and its
        // returned count adds nothing here.
        std::vector<Particle> particles(static_cast<size_t>(system.particleCount()));
        (void)system.GetParticles(particles);
        return particles;
    }
};

TEST_F(ParticleSystemTest, ParticlesMoveEachFrameAndDieOnTime) {
    ParticleSystem& system = MakeSystem();
    system.transform().SetPosition({1, 0, 0});
    // Emit works without Play: the system is not playing, so no births from the rate disturb the
    // count, yet the particle still moves and ages.
    system.Emit(1);
    std::vector<float> depths;
    for (int frame = 1; frame <= 4; ++frame) {
        engine.RunFrame(kFrame);
        // In the fourth frame the particle's age reaches its lifetime of 1 s and it is removed, so
        // three depths are recorded. Quarter-second steps at speed 2 are exact in binary, which
        // allows the plain equality below.
        if (system.particleCount() == 1) depths.push_back(Live(system)[0].position.z);
    }
    // 2 units a second for three quarter-seconds; gone when its second is up.
    EXPECT_EQ(depths, (std::vector<float>{0.5f, 1.0f, 1.5f}));
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionFollowsTheRateAndTheCycle) {
    struct Case {
        const char* name;
        bool loop;
        float duration;
        float speed;
        int frames;
        int alive;
        bool playing;
    };
    // Births come at the end of frames 1, 2, 3 and so on, and a particle dies four frames after
    // its birth. After 12 looping frames those born in frames 9 to 12 remain. A single cycle of 1
    // s gives births in frames 1 to 4: after frame 6 those from 3 and 4 are left, after frame 8
    // none. At half speed two frames make 0.25 s, enough for one birth.
    const Case cases[] = {
        // Lifetime 1 s: a steady stream holds the last four births.
        {"looping stream", true, 1.0f, 1.0f, 12, 4, true},
        {"half speed", true, 1.0f, 0.5f, 2, 1, true},
        {"one cycle, still fading", false, 1.0f, 1.0f, 6, 2, true},
        {"one cycle, all gone", false, 1.0f, 1.0f, 8, 0, false},
        {"frozen", true, 1.0f, 0.0f, 8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = MakeSystem(c.name);
        system.main.loop = c.loop;
        system.main.duration = c.duration;
        system.main.simulationSpeed = c.speed;
        system.Play();
        for (int i = 0; i < c.frames; ++i) engine.RunFrame(kFrame);
        EXPECT_EQ(system.particleCount(), c.alive);
        EXPECT_EQ(system.isPlaying(), c.playing);
        // A system with one cycle can play without emitting: six frames are 1.5 s, past its
        // duration of 1 s, while its last particles still fade. The formula leaves out the
        // simulation speed, which is 1 in the rows that do not loop.
        EXPECT_EQ(system.isEmitting(), c.playing && (c.loop || c.frames * kFrame < c.duration));
        // Destroyed at once, so that the next row's frames do not also advance this system.
        engine::DestroyImmediate(system.gameObject());
    }
}

TEST_F(ParticleSystemTest, StopPauseAndPlayChangeTheStateAsDocumented) {
    ParticleSystem& system = MakeSystem();
    EXPECT_TRUE(system.isStopped());
    system.Play();
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(system.particleCount(), 2);
    EXPECT_FLOAT_EQ(system.time(), 0.5f);

    system.Pause();
    engine.RunFrames(8, kFrame);  // nothing moves or dies while paused
    EXPECT_EQ(system.particleCount(), 2);
    EXPECT_FALSE(system.isPlaying());
    system.Play();  // resumes where it was
    EXPECT_FLOAT_EQ(system.time(), 0.5f);

    system.Stop();  // the last particles live out their time
    EXPECT_FALSE(system.isPlaying());
    // Stopped means that no particles are left as well as no emission, so a system that is fading
    // out is neither playing nor stopped.
    EXPECT_FALSE(system.isStopped());
    // The two particles were born at 0.25 s and 0.5 s of system time. Three frames on from 0.5 s
    // the clock stands at 1.25 s, when the first one's second is up; the other goes one frame
    // later.
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(system.particleCount(), 1);
    engine.RunFrame(kFrame);
    EXPECT_TRUE(system.isStopped());

    system.Play();  // from the start of the cycle
    EXPECT_FLOAT_EQ(system.time(), 0.0f);
    engine.RunFrame(kFrame);
    system.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(system.isStopped());
}

TEST_F(ParticleSystemTest, ChildrenFollowWhenAsked) {
    ParticleSystem& parent = MakeSystem("parent");
    ParticleSystem& child = MakeSystem("child");
    child.transform().SetParent(&parent.transform());
    ParticleSystem& hidden = MakeSystem("hidden");
    hidden.transform().SetParent(&parent.transform());
    // Deactivated after it is parented, so it is still a child of the parent but must be left out
    // of the parent's Play.
    hidden.gameObject().SetActive(false);
    // The false argument limits the call to the parent. The later Play() reaches the child even
    // though the parent is already playing.
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_FALSE(hidden.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleSystemTest, ActivationPlaysOnAwakeAndDeactivationClears) {
    // Built by hand instead of with MakeSystem, because the default value of playOnAwake is what
    // is under test.
    GameObject& object = GameObject::Create("blood");
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    EXPECT_FALSE(system.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(system.isPlaying());
    engine.RunFrame(kFrame);
    EXPECT_GT(system.particleCount(), 0);
    object.SetActive(false);
    EXPECT_TRUE(system.isStopped());
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulateRunsAheadThenPauses) {
    ParticleSystem& system = MakeSystem();
    // Twenty-five steps of 0.02 s. A birth falls due at 0.25 s, inside the
    // thirteenth step, and comes at its end (0.26 s); the next at 0.5 s.
    system.Simulate(0.5f);
    EXPECT_TRUE(system.isPaused());
    EXPECT_NEAR(system.time(), 0.5f, 1e-5f);
    // Particles come back oldest first, so index 0 is the one born at 0.26 s and index 1 the one
    // born in the last step, which has not moved yet.
    const std::vector<Particle> particles = Live(system);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_NEAR(particles[0].position.z, 0.48f, 1e-4f);  // 0.24 s at 2 units a second
    EXPECT_NEAR(particles[0].remainingLifetime, 0.76f, 1e-4f);
    EXPECT_NEAR(particles[1].position.z, 0.0f, 1e-6f);
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(system.particleCount(), 2);  // still paused
}

TEST_F(ParticleSystemTest, ParticlesReadAndWrittenBackKeepTheirEdits) {
    ParticleSystem& system = MakeSystem();
    // The cap wins over the request: Emit(5) leaves three particles and drops the rest.
    system.main.maxParticles = 3;
    system.Emit(5);
    EXPECT_EQ(system.particleCount(), 3);
    std::vector<Particle> buffer(4);
    const int count = system.GetParticles(buffer);
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i) {
        buffer[static_cast<size_t>(i)].startSize = 0.85f * static_cast<float>(i + 1);
        buffer[static_cast<size_t>(i)].startColor = engine::Color::white().WithAlpha(0.5f);
    }
    buffer[1].remainingLifetime = 0;  // written back dead: dropped
    system.SetParticles(buffer, count);
    const std::vector<Particle> live = Live(system);
    ASSERT_EQ(live.size(), 2u);
    // Dropping the middle particle keeps the order of the others, so the former third one, with
    // size 0.85 * 3, is now at index 1.
    EXPECT_FLOAT_EQ(live[1].startSize, 0.85f * 3);
    EXPECT_FLOAT_EQ(live[0].startColor.a, 0.5f);
}

// Moves are made after every LateFrameUpdate of the frame.
class ParticleWatcher final : public engine::Component {
public:
    void LateFrameUpdate() override {
        std::vector<Particle> one(1);
        // One slot is enough for the single particle. The count is checked so that a frame without
        // particles records nothing.
        if (system->GetParticles(one) == 1) seen.push_back(one[0].position.z);
    }
    // Not owned. It must be set before the first frame, since LateFrameUpdate uses it without a
    // null check.
    ParticleSystem* system = nullptr;
    std::vector<float> seen;
};

TEST_F(ParticleSystemTest, SystemsAdvanceAfterTheLateUpdatesOfTheFrame) {
    ParticleSystem& system = MakeSystem();
    auto& watcher = GameObject::Create("watcher").AddComponent<ParticleWatcher>();
    watcher.system = &system;
    system.Emit(1);
    engine.RunFrames(2, kFrame);
    // The watcher sees each frame's position before that frame's move: 0 in the first frame and
    // 0.5 in the second. The move to 1.0 comes after its last look.
    EXPECT_EQ(watcher.seen, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(Live(system)[0].position.z, 1.0f);
}

TEST_F(ParticleSystemTest, TheRendererBoxFollowsTheParticlesOutOfView) {
    MakeCamera("eye", {0, 0, -5});
    ParticleSystem& system = MakeSystem();
    system.main.startSpeed = 20;
    // Five frames take 1.25 s, so the 1 s lifetime set by MakeSystem would end the particle before
    // the last check.
    system.main.startLifetime = 10;
    system.main.startSize = 2;
    auto& renderer = system.gameObject().AddComponent<engine::ParticleSystemRenderer>();
    system.transform().SetPosition({0, 0, 0});
    system.transform().SetEulerAngles({0, -90, 0});  // emits towards -x, out of the side of the view
    system.Emit(1);
    // A start size of 2 gives a box that reaches 1 unit from the particle's centre on each axis.
    EXPECT_TRUE(engine::test::VectorNear(renderer.bounds().extents, {1, 1, 1}));
    engine.RunFrame(kFrame);
    EXPECT_TRUE(renderer.isVisible());
    engine.RunFrames(4, kFrame);  // 25 units off to the left at 5 units deep
    EXPECT_TRUE(engine::test::VectorNear(renderer.bounds().center, {-25, 0, 0}, 1e-3f));
    EXPECT_FALSE(renderer.isVisible());
}

}  // namespace
}  // namespace enginetest
