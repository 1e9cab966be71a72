/*
 * Drives audio sources through simulated frames and checks when they read as playing, where their
 * time stands and what happens to their one-shots. Time moves by the step given to RunFrame, so
 * each expected frame count follows from the clip length, the pitch and that step. In the fixture
 * tests, objects are made while the fixture's engine is alive, and the same engine then steps
 * them. Clip layouts and the audio pass are tested without the fixture, the latter with engines of
 * its own.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_pass.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/engine/base/quiet_log.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

class AudioSourceTest : public ::testing::Test {
protected:
    // Templates are registered through static functions and not on the engine member, so they are
    // cleared here to keep one test's "Speaker" out of the next test.
    void TearDown() override { engine::Resources::ClearRegistrations(); }

    // A silent source on its own object, not playing on awake.
    AudioSource& MakeSource(float lengthSeconds, int frequency = 44100) {
        AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        // The default is on, so without this line a later activation of the object would start the
        // clip, as the activation test shows.
        source.SetPlayOnAwake(false);
        source.SetClip(AudioClip::Create("clip", lengthSeconds, frequency));
        return source;
    }
    // Frames run until the source stops, counting the frame in which it reads
    // stopped; -1 when it still plays after `limit` frames.
    int FramesUntilStopped(const AudioSource& source, float dt, int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.RunFrame(dt);
            // The check comes after the frame has run, so a source that was silent from the start
            // gives 1, not 0. The delayed play test relies on this.
            if (!source.isPlaying()) return frame;
        }
        return -1;
    }

    // Each test gets a new fixture and with it a new engine, constructed before the test body
    // makes its first object.
    engine::Engine engine;
};

// ---- ending on time ----

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthOverThePitch) {
    // The frame that ends the clip is the first whose clock reaches
    // start + length / |pitch|: ceil(length / |pitch| / dt) frames after Play.
    struct Case {
        const char* name;
        float length, pitch, dt;
        int stoppedInFrame;
    };
    // For example, 0.9 s at 0.25 s a frame is 3.6 frames: the clip still plays after frame 3 (0.75
    // s) and stops in frame 4 (1.0 s). 1/60 has no exact binary form, so the sixty-frame row also
    // checks that rounding does not shift the end away from frame 30. The 0 in the last row is a
    // marker for a source that is silent right after Play, not a frame number.
    const Case cases[] = {
        {"one second at quarter frames", 1.0f, 1.0f, 0.25f, 4},
        {"an end between frames rounds up", 0.9f, 1.0f, 0.25f, 4},
        {"double pitch halves the time", 1.0f, 2.0f, 0.25f, 2},
        {"half pitch doubles it", 1.0f, 0.5f, 0.25f, 8},
        {"a negative pitch lasts as its magnitude", 1.0f, -2.0f, 0.25f, 2},
        {"sixty frames a second", 0.5f, 1.0f, 1.0f / 60.0f, 30},
        {"an empty clip never plays", 0.0f, 1.0f, 0.25f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = MakeSource(c.length);
        source.SetPitch(c.pitch);
        source.Play();
        if (c.stoppedInFrame == 0) {
            EXPECT_FALSE(source.isPlaying());
        } else {
            EXPECT_TRUE(source.isPlaying());
            EXPECT_EQ(FramesUntilStopped(source, c.dt), c.stoppedInFrame);
        }
        EXPECT_EQ(source.time(), 0.0f);  // back at the start once stopped
    }
}

TEST_F(AudioSourceTest, APlayStartedInAnUpdateReadsTheSameInEveryPhaseOfItsFrames) {
    // The clock moves only at the start of a frame: a clip of half a second
    // started in frame 1 plays through frame 2 and stops in frame 3, whether
    // asked in FrameUpdate or in LateFrameUpdate.
    struct Player : engine::Component {
        AudioSource* source = nullptr;
        std::vector<std::string> seen;
        void FrameUpdate() override {
            // The clock has already moved to 0.25 s when this update runs, so the clip ends at
            // 0.75 s, which is the clock of frame 3.
            if (engine::Time::frameCount() == 1) source->Play();
            // Each entry holds the phase, the frame number and whether the source plays, so "L2+"
            // means playing in the LateFrameUpdate of frame 2. The single list also records the
            // order in which the phases ran.
            seen.push_back("U" + std::to_string(engine::Time::frameCount()) +
                           (source->isPlaying() ? "+" : "-"));
        }
        void LateFrameUpdate() override {
            seen.push_back("L" + std::to_string(engine::Time::frameCount()) +
                           (source->isPlaying() ? "+" : "-"));
        }
    };
    AudioSource& source = MakeSource(0.5f);
    Player& player = source.gameObject().AddComponent<Player>();
    // FrameUpdate dereferences this pointer from the first frame on, so it has to be set before
    // any frame runs.
    player.source = &source;
    engine.RunFrames(4, 0.25f);
    EXPECT_EQ(player.seen,
              (std::vector<std::string>{"U1+", "L1+", "U2+", "L2+", "U3-", "L3-", "U4-", "L4-"}));
}

TEST_F(AudioSourceTest, APitchChangeAppliesFromThatMomentOnly) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    engine.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.SetPitch(2);  // the half second left now takes a quarter
    // 0.125 s at pitch 2 covers 0.25 s of the clip, from 0.5 to 0.75. Applying the new pitch to
    // the whole 0.625 s since Play would give 1.25, past the end of the clip.
    engine.RunFrame(0.125f);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    EXPECT_TRUE(source.isPlaying());
    engine.RunFrame(0.125f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchIsClampedToTheEnginesRange) {
    AudioSource& source = MakeSource(1.0f);
    // Values out of range are pulled to the nearest bound instead of being refused: 5 becomes 3,
    // -7 becomes -3, and a volume of 1.5 becomes 1.
    source.SetPitch(5);
    EXPECT_EQ(source.pitch(), 3.0f);
    source.SetPitch(-7);
    EXPECT_EQ(source.pitch(), -3.0f);
    source.SetVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
}

// ---- pause, resume and restart ----

TEST_F(AudioSourceTest, APausedSourceIsNotPlayingAndKeepsItsPlace) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    engine.RunFrame(0.25f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    engine.RunFrames(8, 0.25f);  // two seconds paused: longer than the clip
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // A quarter second had played before the pause, so 0.75 s or three frames are left. The eight
    // paused frames count for nothing.
    EXPECT_EQ(FramesUntilStopped(source, 0.25f), 3);
}

TEST_F(AudioSourceTest, PlayResumesAPausedSourceAndRestartsAPlayingOne) {
    struct Case {
        const char* name;
        bool pauseFirst;
        float timeAfterPlay;
        int stoppedInFrame;
    };
    // Both cases stand at 0.5 s before the second Play. The paused source has 0.5 s left and stops
    // after two frames, while the playing one goes back to 0 and needs all four.
    const Case cases[] = {
        {"paused: Play goes on from the pause", true, 0.5f, 2},
        {"playing: Play starts over", false, 0.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = MakeSource(1.0f);
        source.Play();
        engine.RunFrames(2, 0.25f);
        if (c.pauseFirst) {
            source.Pause();
            engine.RunFrames(3, 0.25f);
        }
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_FLOAT_EQ(source.time(), c.timeAfterPlay);
        EXPECT_EQ(FramesUntilStopped(source, 0.25f), c.stoppedInFrame);
    }
}

TEST_F(AudioSourceTest, UnPauseDoesNotStartAStoppedSource) {
    AudioSource& source = MakeSource(1.0f);
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
    // Pausing a stopped source must leave nothing behind that would keep the following Play from
    // starting.
    source.Pause();  // nothing to pause
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsThePlayAndForgetsItsPlace) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    engine.RunFrame(0.25f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    source.Play();
    // Had Stop kept the place, Play would go on from 0.25 s and end after three frames. Four
    // frames show a start from the beginning.
    EXPECT_EQ(FramesUntilStopped(source, 0.25f), 4);
}

// ---- delayed play ----

TEST_F(AudioSourceTest, ADelayedPlayStartsPlayingOnceItsDelayIsOver) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*play)(AudioSource&);
    };
    const Case cases[] = {
        {"half a second", [](AudioSource& s) { s.PlayDelayed(0.5f); }},
        {"4000 samples at 8 kHz", [](AudioSource& s) { s.Play(4000u); }},
        {"a sample count truncated from seconds",
         [](AudioSource& s) {
             s.Play(static_cast<std::uint64_t>(s.clip()->frequency() * 0.53f));  // 4240 samples: 0.53 s
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rate matters here: 4000 samples are 0.5 s at 8000 Hz, but would be about 0.09 s at
        // the helper's default of 44100, and the source would then already play at the first
        // check.
        AudioSource& source = MakeSource(1.0f, 8000);
        c.play(source);
        EXPECT_FALSE(source.isPlaying());
        engine.RunFrame(0.25f);
        EXPECT_FALSE(source.isPlaying());
        engine.RunFrame(0.25f);
        // Kept for later because the answer differs between the cases, while the checks around it
        // hold for all three.
        const bool startedAtHalf = source.isPlaying();
        engine.RunFrame(0.25f);
        EXPECT_TRUE(source.isPlaying());
        // Frame 2 reaches 0.5 s exactly, which the 0.53 s delay does not.
        EXPECT_EQ(startedAtHalf, std::string(c.name) != "a sample count truncated from seconds");
        source.Stop();
    }
}

TEST_F(AudioSourceTest, ADelayedPlayEndsItsClipLengthAfterTheDelay) {
    AudioSource& source = MakeSource(1.0f);
    source.PlayDelayed(0.5f);
    EXPECT_EQ(FramesUntilStopped(source, 0.25f), 1);      // not started yet
    // The limit of 1 runs a single frame, and -1 then means that the source is playing after it.
    // The delay therefore ended in exactly that frame.
    EXPECT_EQ(FramesUntilStopped(source, 0.25f, 1), -1);  // 0.5 s: started
    EXPECT_EQ(FramesUntilStopped(source, 0.25f), 4);      // 1.5 s: the clip has played
}

TEST_F(AudioSourceTest, StopCancelsADelayedStartAndPauseHoldsTheDelay) {
    AudioSource& cancelled = MakeSource(1.0f);
    AudioSource& held = MakeSource(1.0f);
    cancelled.PlayDelayed(0.5f);
    held.PlayDelayed(0.5f);
    engine.RunFrame(0.25f);
    cancelled.Stop();
    held.Pause();  // a quarter of the delay is still to run
    // A full second is more than either delay had left, so a delay that kept running through Stop
    // or Pause would have started its clip by now.
    engine.RunFrames(4, 0.25f);
    EXPECT_FALSE(cancelled.isPlaying());
    EXPECT_FALSE(held.isPlaying());
    held.UnPause();
    // UnPause takes up the delay where it was held, with 0.25 s still to go, so the source reads
    // as playing only after the next frame.
    EXPECT_FALSE(held.isPlaying());
    engine.RunFrame(0.25f);
    EXPECT_TRUE(held.isPlaying());
    EXPECT_FALSE(cancelled.isPlaying());
}

// ---- loop and time offsets ----

TEST_F(AudioSourceTest, ALoopPlaysOnAndWrapsItsTime) {
    AudioSource& source = MakeSource(1.0f);
    source.SetLoop(true);
    source.Play();
    engine.RunFrames(10, 0.25f);
    EXPECT_TRUE(source.isPlaying());
    // Ten frames are 2.5 s: two whole passes of the one-second clip and half of a third.
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.SetLoop(false);  // ends at the end of the pass it is in
    // Half a pass is left, hence two frames. The 2.5 s already played must not count as being past
    // the end once looping is off.
    EXPECT_EQ(FramesUntilStopped(source, 0.25f), 2);
}

TEST_F(AudioSourceTest, PlayingFromATimeOffset) {
    struct Case {
        const char* name;
        bool offsetBeforePlay;
        float offset;
        float timeAfterPlay;
        int stoppedInFrame;
    };
    // An offset of 0.75 leaves 0.25 s, or one frame, and 0.5 leaves two. The offset of 9 is
    // clamped to the end of the clip, which finishes the play at once: the time reads 0 and the 0
    // in the last column marks a source that is already silent.
    const Case cases[] = {
        {"offset set while stopped, then Play", true, 0.75f, 0.75f, 1},
        {"Play, then jump into the clip", false, 0.5f, 0.5f, 2},
        {"an offset past the end is clamped", false, 9.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = MakeSource(1.0f);
        // A time set on a stopped source is kept as the starting point of the next Play, so here
        // it must come first. In the other cases the jump happens while the clip plays.
        if (c.offsetBeforePlay) source.SetTime(c.offset);
        source.Play();
        if (!c.offsetBeforePlay) source.SetTime(c.offset);
        EXPECT_FLOAT_EQ(source.time(), c.timeAfterPlay);
        if (c.stoppedInFrame == 0) {
            EXPECT_FALSE(source.isPlaying());
        } else {
            EXPECT_EQ(FramesUntilStopped(source, 0.25f), c.stoppedInFrame);
        }
    }
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    source.SetClip(AudioClip::Create("other", 2.0f));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    // Two seconds at 0.25 s a frame are eight frames, so the play uses the new clip's length and
    // starts at its beginning.
    EXPECT_EQ(FramesUntilStopped(source, 0.25f), 8);
}

// ---- one-shots ----

TEST_F(AudioSourceTest, OneShotsOverlapBesideTheClipAndNeverMakeItPlay) {
    AudioSource& source = MakeSource(1.0f);
    auto shot = AudioClip::Create("shot", 0.5f);
    source.PlayOneShot(shot, 0.3f);
    engine.RunFrame(0.25f);
    source.PlayOneShot(shot);
    // isPlaying answers for the source's own clip, so two sounding one-shots leave it false.
    EXPECT_FALSE(source.isPlaying());
    auto voices = source.playingOneShots();
    // The assertion ends the test here if a voice is missing, before the indexing below could read
    // past the end.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].volumeScale, 0.3f);
    EXPECT_FLOAT_EQ(voices[0].time, 0.25f);
    EXPECT_FLOAT_EQ(voices[1].time, 0.0f);
    engine.RunFrame(0.25f);  // the first has played its half second
    EXPECT_EQ(source.playingOneShots().size(), 1u);
    engine.RunFrame(0.25f);
    EXPECT_TRUE(source.playingOneShots().empty());
}

TEST_F(AudioSourceTest, OneShotsFollowPitchPauseAndStop) {
    AudioSource& source = MakeSource(1.0f);
    auto shot = AudioClip::Create("shot", 1.0f);
    source.SetPitch(2);
    source.PlayOneShot(shot);
    source.Play();
    engine.RunFrame(0.25f);
    source.Pause();
    engine.RunFrames(4, 0.25f);
    ASSERT_EQ(source.playingOneShots().size(), 1u);
    // One frame of 0.25 s at pitch 2 covers 0.5 s of the shot, and the four paused frames add
    // nothing. After the resume, 0.125 s more adds 0.25 and gives the 0.75 expected below.
    EXPECT_FLOAT_EQ(source.playingOneShots()[0].time, 0.5f);
    source.UnPause();
    engine.RunFrame(0.125f);
    EXPECT_FLOAT_EQ(source.playingOneShots()[0].time, 0.75f);
    source.Stop();  // cuts the one-shots too
    EXPECT_TRUE(source.playingOneShots().empty());
}

TEST_F(AudioSourceTest, AOneShotAskedWhilePausedWaitsForTheResume) {
    AudioSource& source = MakeSource(1.0f);
    source.Play();
    source.Pause();
    source.PlayOneShot(AudioClip::Create("shot", 0.5f));
    engine.RunFrames(4, 0.25f);
    ASSERT_EQ(source.playingOneShots().size(), 1u);
    EXPECT_EQ(source.playingOneShots()[0].time, 0.0f);
    source.UnPause();
    // The paused frames used up none of the shot, so its whole half second is still to come: two
    // frames.
    engine.RunFrames(2, 0.25f);
    EXPECT_TRUE(source.playingOneShots().empty());
}

// ---- activation ----

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEveryActivationAndDeactivationStops) {
    // Far longer than the frames run below, so the source falls silent because of the deactivation
    // and not by reaching its end.
    auto clip = AudioClip::Create("ambience", 10.0f);
    // The lambda is kept and run later by Instantiate, so it takes the clip by value instead of
    // referring to the local variable.
    engine::Resources::RegisterTemplate("Speaker", [clip](GameObject& root) {
        root.AddComponent<AudioSource>().SetClip(clip);  // playOnAwake is on by default
    });
    GameObject& speaker = engine::Instantiate(*engine::Resources::LoadTemplate("Speaker"));
    AudioSource& source = *speaker.GetComponent<AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    source.PlayOneShot(clip);
    engine.RunFrame(0.25f);
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.playingOneShots().empty());
    engine.RunFrame(0.25f);
    speaker.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // The 0.25 s played before the deactivation is forgotten: the second activation starts the
    // clip from the beginning.
    EXPECT_EQ(source.time(), 0.0f);

    AudioSource& quiet = MakeSource(1.0f);  // playOnAwake off
    quiet.gameObject().SetActive(false);
    quiet.gameObject().SetActive(true);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayWithAWarning) {
    // Created before the refused calls so that their warnings are there to be counted.
    QuietLog log;
    AudioSource& source = MakeSource(1.0f);
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(source.clip());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.playingOneShots().empty());
    // One warning comes from Play and one from PlayOneShot. Neither call throws, and the source is
    // left silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButStartsSilent) {
    AudioSource& source = MakeSource(1.0f);
    source.SetVolume(0.3f);
    source.SetLoop(true);
    source.Play();
    GameObject& copy = engine::Instantiate(source.gameObject());
    AudioSource& copied = *copy.GetComponent<AudioSource>();
    EXPECT_FALSE(copied.isPlaying());  // playOnAwake is off on the original
    EXPECT_FLOAT_EQ(copied.volume(), 0.3f);
    EXPECT_TRUE(copied.loop());
    // The copy refers to the same clip object as the original instead of getting a duplicate.
    EXPECT_EQ(copied.clip(), source.clip());
}

TEST_F(AudioSourceTest, PlayClipAtPointLeavesATemporaryObjectForTheClipsLength) {
    auto boom = AudioClip::Create("boom", 0.5f);
    AudioSource::PlayClipAtPoint(boom, {1, 2, 3}, 0.8f);
    GameObject* object = GameObject::Find("One shot audio");
    ASSERT_NE(object, nullptr);
    // The handle turns false once its object is destroyed, which a raw pointer cannot show. The
    // pointer and the source reference are not to be used after the last frame below.
    engine::Ref<GameObject> handle(object);
    const AudioSource& source = *object->GetComponent<AudioSource>();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.8f);
    EXPECT_EQ(object->transform().position(), engine::Vector3(1, 2, 3));
    engine.RunFrame(0.25f);
    EXPECT_TRUE(handle);
    // The clip reaches its 0.5 s in this second frame, and the temporary object has to be gone by
    // the end of the same frame.
    engine.RunFrame(0.25f);
    EXPECT_FALSE(handle);
}

// ---- clips ----

TEST_F(AudioSourceTest, PlayingAClipLoadsItsDataButIsNoLoadCall) {
    // The last argument leaves the data unloaded at creation. The sample count is known all the
    // same: one second at 22050 Hz is 22050 samples.
    auto clip = AudioClip::Create("lazy", 1.0f, 22050, 1, false);
    EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->samples(), 22050);
    AudioSource& source = MakeSource(1.0f);
    source.SetClip(clip);
    source.Play();
    EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Loaded);
    // The counter covers explicit LoadAudioData calls, so the loading that Play caused leaves it
    // at 0.
    EXPECT_EQ(clip->loadAudioDataCalls(), 0);
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->loadAudioDataCalls(), 1);
}

TEST(AudioClipTest, BadLayoutsAreRefused) {
    struct Case {
        const char* name;
        float length;
        int frequency, channels;
    };
    const Case cases[] = {
        {"negative length", -1.0f, 44100, 2},
        {"infinite length", INFINITY, 44100, 2},
        {"no samples a second", 1.0f, 0, 2},
        {"no channel", 1.0f, 44100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW((void)AudioClip::Create("bad", c.length, c.frequency, c.channels),
                     std::invalid_argument);
    }
    // 0.1 has no exact float form, yet the product with 44100 must come out as the whole number
    // 4410.
    EXPECT_EQ(AudioClip::Create("odd", 0.1f, 44100)->samples(), 4410);
}

// ---- the audio pass ----

TEST(AudioPassTest, EachEngineGetsAPassOfItsOwn) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first engine" : "second engine");
        // Declared inside the loop body, so it is destroyed before the next run makes its own. An
        // entry left over from the first engine would show in the zero check at the start of the
        // second run. The fixture is not used because it would hold another engine at the same
        // time.
        engine::Engine engine;
        EXPECT_EQ(engine::AudioPass::EnlistedCount(), 0);
        AudioSource& source = GameObject::Create("s").AddComponent<AudioSource>();
        source.SetClip(AudioClip::Create("c", 0.5f));
        source.Play();
        EXPECT_EQ(engine::AudioPass::EnlistedCount(), 1);
        engine.RunFrames(2, 0.25f);
        EXPECT_FALSE(source.isPlaying());
        engine::Destroy(source.gameObject());
        engine.RunFrame(0.25f);
        // The count is read one frame after Destroy, by which time the finished and destroyed
        // source must be off the list.
        EXPECT_EQ(engine::AudioPass::EnlistedCount(), 0);
    }
}

}  // namespace
}  // namespace enginetest
