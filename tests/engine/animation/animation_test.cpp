/*
 * Plays clips through the Animation component one engine frame at a time and checks the events
 * fired, the pose reached and when a state stops. The receiver sits on the same object as the
 * component and writes the events it gets to a shared journal. Frame empties that journal, runs a
 * frame and returns what was noted, so a result covers just that frame. The slide's height falls
 * steadily with time, which lets a test read the playback position from the transform.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/engine/animation/animation_test_support.h"

namespace animtest {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;
using engine::TransformProperty;
using engine::WrapMode;
using Notes = std::vector<std::string>;

// A popup slide: 0.5 s, from y = 100 down to 0, with a midway tick and the end event.
std::shared_ptr<AnimationClip> SlideIn() {
    // The height is 100 − 200 × t, so a frame of 0.1 s lowers it by 20. The last event lies
    // exactly on the clip's length and is met only if the end itself counts as reached.
    auto clip = std::make_shared<AnimationClip>("SlideInTopPopup", 0.5f);
    clip->AddEvent(0.25f, "Tick", std::string("half"));
    clip->AddEvent(0.5f, "AnimationEnded");
    clip->SetCurve("", TransformProperty::LocalPositionY, AnimationCurve::Linear(0, 100, 0.5f, 0));
    return clip;
}

std::shared_ptr<AnimationClip> Constant(const char* name, float x) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, WrapMode::Loop);
    // A constant x makes the pose show directly which clip is applied, and in a blend with how
    // much weight.
    clip->SetCurve("", TransformProperty::LocalPositionX, AnimationCurve::Constant(0, 1, x));
    return clip;
}

// Holds an engine and a popup with a receiver and the slide clip added, but not yet playing. The
// journal outlives a single test, so SetUp clears it.
class LegacyAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        GameObject& popup = GameObject::Create("popup");
        receiver = &popup.AddComponent<EventReceiver>();
        animation = &popup.AddComponent<engine::Animation>();
        animation->AddClip(SlideIn(), "SlideInTopPopup");
    }
    Notes Frame(float seconds = 0.1f) {
        Journal().clear();
        engine.RunFrame(seconds);
        return Journal();
    }
    [[nodiscard]] float Y() const { return animation->transform().localPosition().y; }

    engine::Engine engine;
    EventReceiver* receiver = nullptr;
    engine::Animation* animation = nullptr;
};

TEST_F(LegacyAnimationTest, AClipThatDoesNotLoopStopsAtItsEndInThatFrame) {
    // Starts as true, so the check at the end also fails if the handler was not called at all.
    bool playingAtEndEvent = true;
    receiver->onEnded = [&] { playingAtEndEvent = animation->isPlaying(); };
    ASSERT_TRUE(animation->Play("SlideInTopPopup"));
    struct Step {
        Notes notes;
        bool playing;
        float y;
    };
    // The tick at 0.25 s falls into the third frame, from 0.2 to 0.3. The fifth reaches 0.5, where
    // the clip stops; the sixth shows that the pose stays although the state was rewound.
    const Step steps[] = {
        {{}, true, 80},
        {{}, true, 60},
        {{"event Tick(half)"}, true, 40},
        {{}, true, 20},
        {{"event AnimationEnded"}, false, 0},
        {{}, false, 0},
    };
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        EXPECT_EQ(Frame(), step.notes);
        EXPECT_EQ(animation->isPlaying(), step.playing);
        EXPECT_NEAR(Y(), step.y, 1e-3);
    }
    EXPECT_FALSE(playingAtEndEvent) << "the end event's handler sees the clip stopped";
    EXPECT_FLOAT_EQ(animation->State("SlideInTopPopup")->time(), 0) << "a clip that ends is rewound";
}

TEST_F(LegacyAnimationTest, EndEventsFireWhenAFrameOvershootsTheEnd) {
    animation->Play("SlideInTopPopup");
    EXPECT_EQ(Frame(0.4f), Notes{"event Tick(half)"});
    // The second frame would reach 0.8 s. Time is clamped to the end at 0.5, and the event there
    // must still fire.
    EXPECT_EQ(Frame(0.4f), Notes{"event AnimationEnded"});
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(LegacyAnimationTest, TheEndEventsHandlerMayPlayTheNextClip) {
    animation->AddClip(Constant("Idle", 7), "Idle");
    receiver->onEnded = [&] { animation->Play("Idle"); };
    animation->Play("SlideInTopPopup");
    // The fifth frame ends the slide, and its handler starts Idle from inside that frame. The stop
    // must not undo this Play; the next frame then applies Idle's pose.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(animation->IsPlaying("Idle"));
    EXPECT_FALSE(animation->IsPlaying("SlideInTopPopup"));
    Frame();
    EXPECT_NEAR(animation->transform().localPosition().x, 7, 1e-5);
}

TEST_F(LegacyAnimationTest, LoopingClipsFireTheirEventsAtEveryPass) {
    auto spin = std::make_shared<AnimationClip>("Spin", 0.25f, WrapMode::Loop);
    spin->AddEvent(0.0f, "Tick", std::string("wrap"));
    animation->AddClip(spin, "Spin");
    animation->Play("Spin");
    // A fresh start includes the event at time 0, and 0.3 s also passes the wrap at 0.25, hence
    // two notes from one frame.
    EXPECT_EQ(Frame(0.3f), (Notes{"event Tick(wrap)", "event Tick(wrap)"}));  // at 0 and 0.25
    EXPECT_EQ(Frame(0.3f), Notes{"event Tick(wrap)"});                        // at 0.5
    EXPECT_EQ(Frame(0.3f), Notes{"event Tick(wrap)"});                        // at 0.75
    EXPECT_TRUE(animation->isPlaying());
    // State time is not wrapped: 0.9 s over a length of 0.25 gives 3.6 passes.
    EXPECT_NEAR(animation->State("Spin")->normalizedTime(), 3.6, 1e-5);
}

TEST_F(LegacyAnimationTest, ReversePlayRunsFromTheEndBackToTheStart) {
    engine::AnimationState& state = *animation->State("SlideInTopPopup");
    state.SetWrapMode(WrapMode::Once);
    state.SetSpeed(-1);
    // Play does not move the time, so reverse play has to be put on the end by hand first.
    state.SetTime(state.length());
    animation->Play("SlideInTopPopup");
    // Starting at its end, reverse play meets the end event first.
    EXPECT_EQ(Frame(0.2f), Notes{"event AnimationEnded"});
    EXPECT_NEAR(Y(), 40, 1e-3);
    // This frame goes from 0.3 back to 0.1 and so passes the tick at 0.25. The next is clamped at
    // 0, where the state stops at a height of 100.
    EXPECT_EQ(Frame(0.2f), Notes{"event Tick(half)"});
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(Frame(0.2f).empty());
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(Y(), 100, 1e-3);
}

TEST_F(LegacyAnimationTest, ClampForeverHoldsTheEndAndKeepsPlaying) {
    animation->State("SlideInTopPopup")->SetWrapMode(WrapMode::ClampForever);
    animation->Play("SlideInTopPopup");
    Notes all;
    for (int i = 0; i < 10; ++i) {
        const Notes notes = Frame();
        all.insert(all.end(), notes.begin(), notes.end());
    }
    EXPECT_EQ(all, (Notes{"event Tick(half)", "event AnimationEnded"}));
    EXPECT_TRUE(animation->isPlaying());
    // The time runs on to 1 s, twice the length, while the pose is held at the end. The end event
    // still fires only once.
    EXPECT_NEAR(animation->State("SlideInTopPopup")->normalizedTime(), 2, 1e-5);
    EXPECT_NEAR(Y(), 0, 1e-3);
}

TEST_F(LegacyAnimationTest, PlayNeverRewindsStopDoesAndAJumpSkipsEvents) {
    engine::AnimationState& state = *animation->State("SlideInTopPopup");
    animation->Play("SlideInTopPopup");
    Frame();
    Frame();
    // A Play on a state already running must leave its time alone, so three frames add up to 0.3
    // s.
    animation->Play("SlideInTopPopup");
    Frame();
    EXPECT_NEAR(state.time(), 0.3, 1e-6);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(state.time(), 0);

    state.SetTime(0.3f);  // past the tick at 0.25 s
    animation->Play("SlideInTopPopup");
    // Play goes on from the time that was set, and the frame covers 0.3 to 0.4. The tick at 0.25
    // was jumped over, not passed, so it stays silent.
    EXPECT_EQ(Frame(), Notes{});
    state.SetSpeed(0);  // a stopped timeline freezes the clip
    Frame();
    EXPECT_NEAR(state.time(), 0.4, 1e-6);
    state.SetSpeed(1);
    EXPECT_EQ(Frame(), Notes{"event AnimationEnded"});
}

TEST_F(LegacyAnimationTest, PuttingAClipOnItsLastFramePosesItAndFiresNothing) {
    // As the menus put a clip on its end, and sample one at its start.
    engine::AnimationState& state = *animation->State("SlideInTopPopup");
    state.SetWrapMode(WrapMode::Once);
    state.SetTime(state.length());
    if (!animation->isPlaying()) animation->Play("SlideInTopPopup");
    // Sample applies the pose at once, without a frame. Stop follows before a frame can run, which
    // is why the end event does not fire although the time was on it.
    animation->Sample();
    animation->Stop();
    EXPECT_NEAR(Y(), 0, 1e-4);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Frame().empty());

    animation->SetClip(animation->GetClip("SlideInTopPopup"));
    // The same steps near the start: at 0.1 s the height is 100 − 20 = 80.
    state.SetTime(0.1f);
    animation->Play();
    animation->Sample();
    animation->Stop();
    EXPECT_NEAR(Y(), 80, 1e-4);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(LegacyAnimationTest, ACrossFadeBlendsThePoseAndStopsTheStateItFadesOut) {
    animation->AddClip(Constant("Left", 0), "Left");
    animation->AddClip(Constant("Right", 10), "Right");
    animation->Play("Left");
    Frame();
    animation->CrossFade("Right", 0.2f);
    Frame();
    // Half of the 0.2 s fade has passed, so both clips weigh 0.5 and x is 0 × 0.5 + 10 × 0.5 = 5.
    // The second frame completes the fade and stops Left.
    EXPECT_NEAR(animation->State("Right")->weight(), 0.5, 1e-5);
    EXPECT_NEAR(animation->transform().localPosition().x, 5, 1e-4);
    EXPECT_TRUE(animation->IsPlaying("Left"));
    Frame();
    EXPECT_FALSE(animation->IsPlaying("Left"));
    EXPECT_TRUE(animation->IsPlaying("Right"));
    EXPECT_NEAR(animation->transform().localPosition().x, 10, 1e-4);
}

TEST_F(LegacyAnimationTest, StatesAreListedInTheOrderAddedWithWhetherTheyPlay) {
    animation->AddClip(Constant("Left", 0), "Left");
    animation->AddClip(Constant("Right", 10), "Right");
    animation->Play("Left");
    Notes listed;
    for (const engine::AnimationState* state : animation->States()) {
        listed.push_back(state->name() + (state->enabled() ? " playing" : ""));
    }
    EXPECT_EQ(listed, (Notes{"SlideInTopPopup", "Left playing", "Right"}));
    EXPECT_EQ(animation->GetClip("Right")->name(), "Right");
    EXPECT_EQ(animation->GetClip("Up"), nullptr);
    // AddClip under a name in use gives that state the new clip.
    animation->AddClip(Constant("Other", 3), "Left");
    EXPECT_EQ(animation->GetClip("Left")->name(), "Other");
    // The name Left kept its state and only the clip was exchanged, so there are still three
    // states, not four.
    EXPECT_EQ(animation->States().size(), 3u);
}

TEST_F(LegacyAnimationTest, TheDefaultClipPlaysOnActivationAndMissingClipsAreRefused) {
    GameObject& rig = GameObject::Create("rig");
    // The object is inactive while the component is added and given its clip, so that activation
    // is what starts the default clip.
    rig.SetActive(false);
    auto& player = rig.AddComponent<engine::Animation>();
    EXPECT_FALSE(player.Play()) << "no default clip";
    player.SetClip(SlideIn());
    rig.SetActive(true);
    EXPECT_TRUE(player.IsPlaying("SlideInTopPopup"));
    // Collects the message expected from the refused Play, so that it can be checked by its text.
    QuietLog log;
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_TRUE(
        log.Contains("The animation state Missing could not be played because it couldn't be found!"));
    EXPECT_TRUE(player.isPlaying()) << "a refused Play stops nothing";
}

TEST_F(LegacyAnimationTest, EventArgumentsReachTheirMethods) {
    auto clip = std::make_shared<AnimationClip>("BossAnim", 0.2f);
    clip->AddEvent(0.05f, "PlayAvatarAnim", 3);
    clip->AddEvent(0.1f, "Raise", std::string("OnOpened"));
    clip->AddEvent(0.15f, "NoOneListens");
    animation->AddClip(clip, "anim_All_3");
    animation->Play("anim_All_3");
    // One frame spans the whole clip and meets its three events in time order. The integer and the
    // string arrive as given, and the event without a matching method leaves no note and does not
    // hinder the others.
    EXPECT_EQ(Frame(0.2f), (Notes{"event PlayAvatarAnim(3)", "event Raise(OnOpened)"}));
}

}  // namespace
}  // namespace animtest
