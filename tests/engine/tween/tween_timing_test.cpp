// When tweens move: the delay, the first pass, scaled and unscaled time,
// pauses while inactive, loops, and the default curve.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/tween/tween_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Time;
using engine::TweenOptions;
using engine::Vector3;
namespace Tween = engine::Tween;

// Steps the engine by fixed frame times and checks what each frame does to a tween. Callbacks note
// events with their frame number in the journal, or collect plain values, and comparing the whole
// list checks order, count and frame at once. Most tweens are started between frames, while two
// tests start theirs from inside a frame, where the first step differs.
class TweenTimingTest : public TweenTest {
protected:
    // The time scale is set through a static call and would outlast the test that changed it.
    // TearDown also runs after a failed assertion, so later tests start at normal speed either
    // way.
    void TearDown() override { Time::SetTimeScale(1); }

    // Notes "<what>@<frame>" and, for updates, the value.
    void Mark(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }

    std::vector<std::string> journal;
    std::vector<float> values;
};

TEST_F(TweenTimingTest, TheDelayRunsFirstThenTheStartIsReadAndTheRestOfTheFrameCounts) {
    GameObject& stone = GameObject::Create("stone");
    Tween::MoveTo(stone,
                  {{"x", 10},
                   {"time", 0.2f},
                   {"delay", 0.25f},
                   {"easetype", "linear"},
                   {"onstart", [&] { Mark("start x=" + std::to_string(stone.transform().position().x)); }},
                   {"oncomplete", [&] { Mark("complete"); }}});
    engine.RunFrame(kFrame);
    stone.transform().SetPosition({5, 0, 0});  // moved while the tween waits: it starts from here
    engine.RunFrame(kFrame);
    // Only 0.2 s of the 0.25 s delay have passed, so the new position stands and "onstart" has not
    // been called.
    EXPECT_EQ(stone.transform().position().x, 5);
    EXPECT_TRUE(journal.empty());

    engine.RunFrame(kFrame);  // 0.30 s: the delay ended 0.05 s ago, a quarter of the run
    // From 5 to 10, a quarter of the way is 5 + 5 * 0.25 = 6.25. Dropping the 0.05 s left over
    // from the delay would leave x at 5.
    EXPECT_NEAR(stone.transform().position().x, 6.25f, 1e-4f);
    engine.RunFrame(kFrame);
    // 0.15 s of the 0.2 s run are done: 5 + 5 * 0.75 = 8.75.
    EXPECT_NEAR(stone.transform().position().x, 8.75f, 1e-4f);
    engine.RunFrame(kFrame);
    // The run was due to end at 0.45 s and this frame reaches 0.5 s; the surplus must not carry x
    // past 10.
    EXPECT_EQ(stone.transform().position().x, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"start x=5.000000@3", "complete@5"}));
}

TEST_F(TweenTimingTest, ATweenStartedBeforeThePassDeliversItsFromValueInThatFrame) {
    struct Starter : engine::Component {
        // A local struct cannot reach the test's members, so the journal is handed in by pointer.
        // It is set before the first frame runs, well ahead of the tween that uses it.
        std::vector<std::string>* journal = nullptr;
        void FrameUpdate() override {
            // Starts one tween only, in the second frame; without the check every frame would add
            // another.
            if (Time::frameCount() != 2) return;
            Tween::ValueTo(gameObject(), {{"from", 2.0f},
                                          {"to", 4.0f},
                                          {"time", 0.2f},
                                          {"easetype", "linear"},
                                          {"onupdate", [this](float v) {
                                               journal->push_back(std::to_string(v) + "@" +
                                                                  std::to_string(Time::frameCount()));
                                           }}});
        }
    };
    GameObject::Create("bar").AddComponent<Starter>().journal = &journal;
    engine.RunFrames(5, kFrame);
    // The first pass comes in the frame of the start with no time elapsed, hence 2 at frame 2. A
    // tween started between frames already moves in its first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"2.000000@2", "3.000000@3", "4.000000@4"}));
}

TEST_F(TweenTimingTest, ATweenStartedByAPassCallbackWaitsForTheNextPass) {
    GameObject& panel = GameObject::Create("panel");
    Tween::ValueTo(panel, {{"from", 0.0f},
                           {"to", 1.0f},
                           {"time", 0.1f},
                           {"onupdate", [](float) {}},
                           {"oncomplete", [&] {
                                Mark("first done");
                                // Started while the pass is running. Joining that same pass would
                                // put an update into frame 1 of the journal.
                                Tween::ValueTo(
                                    panel,
                                    {{"from", 0.0f},
                                     {"to", 1.0f},
                                     {"time", 0.1f},
                                     {"easetype", "linear"},
                                     {"onupdate", [&](float v) { Mark("second " + std::to_string(v)); }}});
                            }}});
    engine.RunFrames(3, kFrame);
    // The second tween's first pass already counts a full frame, which is its whole length, so it
    // delivers 1 at once and never its start value. The third frame adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"first done@1", "second 1.000000@2"}));
}

TEST_F(TweenTimingTest, TimeZeroEndsInTheFirstPassNeverInsideTheCall) {
    GameObject& left = GameObject::Create("left");
    Tween::RotateTo(left,
                    {{"rotation", Vector3{0, -100, 0}}, {"time", 0}, {"islocal", true}, {"oncomplete", [&] {
                                                                                             Mark("SetOpen");
                                                                                         }}});
    // Even with no time to run, the call itself changes nothing: the angle is still 0 and the
    // tween is only waiting. Callers can rely on "oncomplete" not firing before the call returns.
    EXPECT_EQ(left.transform().localEulerAngles().y, 0);
    EXPECT_EQ(Tween::Count(left), 1);
    engine.RunFrame(kFrame);
    // The angle reads back within 0 to 360, so -100 appears as 260.
    EXPECT_NEAR(left.transform().localEulerAngles().y, 260, 1e-3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"SetOpen@1"}));
    EXPECT_EQ(Tween::Count(left), 0);
}

TEST_F(TweenTimingTest, ScaledTimeUnlessToldToIgnoreTheTimeScale) {
    Time::SetTimeScale(0.5f);
    GameObject& scaled = GameObject::Create("scaled");
    GameObject& unscaled = GameObject::Create("unscaled");
    Tween::MoveTo(scaled, {{"x", 1}, {"time", 1}, {"delay", 0.5f}});
    Tween::MoveTo(unscaled, {{"x", 1}, {"time", 1}, {"delay", 0.5f}, {"ignoretimescale", true}});
    const int unscaledFrames = FramesUntil([&] { return Tween::Count(unscaled) == 0; });
    // The second count starts where the first stopped, so the two are added to get the frames
    // since both tweens began.
    const int scaledFrames = unscaledFrames + FramesUntil([&] { return Tween::Count(scaled) == 0; });
    // Delay and run make 1.5 s, which is 15 frames of 0.1 s. At half speed a frame counts 0.05 s,
    // which makes 30, so the delay follows the time scale as well.
    EXPECT_EQ(unscaledFrames, 15);
    EXPECT_EQ(scaledFrames, 30);
    EXPECT_EQ(scaled.transform().position().x, 1);
}

TEST_F(TweenTimingTest, AnInactiveObjectsTweenWaitsDelayIncluded) {
    GameObject& card = GameObject::Create("card");
    Tween::MoveTo(card, {{"x", 4}, {"time", 0.4f}, {"delay", 0.1f}, {"easetype", "linear"}});
    card.SetActive(false);
    // Three frames would be enough to use up the delay and half the run if time passed while the
    // object is inactive.
    engine.RunFrames(3, kFrame);
    card.SetActive(true);
    engine.RunFrames(3, kFrame);  // the delay, then half the run
    EXPECT_NEAR(card.transform().position().x, 2, 1e-4f);
    card.SetActive(false);
    // Longer than the 0.2 s left of the run, so a tween that kept going would have finished by
    // now.
    engine.RunFrames(5, kFrame);
    EXPECT_NEAR(card.transform().position().x, 2, 1e-4f);
    EXPECT_EQ(Tween::Count(card), 1);
    card.SetActive(true);
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(card.transform().position().x, 4);
    EXPECT_EQ(Tween::Count(card), 0);
}

TEST_F(TweenTimingTest, LoopsRestartAndPingPongsRunBackEachRunEndingOnItsEnd) {
    struct Case {
        const char* name;
        engine::LoopType loop;
        std::vector<float> values;
    };
    // 0.125 s frames over a 0.5 s run: four exact steps a run.
    const Case cases[] = {
        {"loop", engine::LoopType::loop, {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1, 0.25f}},
        {"pingPong", engine::LoopType::pingPong, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& pulse = GameObject::Create(c.name);
        std::vector<float> seen;
        int completions = 0;
        // A whole number and a float together make a float tween, so the callback takes a float.
        Tween::ValueTo(pulse, {{"from", 0},
                               {"to", 1.0f},
                               {"time", 0.5f},
                               {"easetype", "linear"},
                               {"looptype", c.loop},
                               {"onupdate", [&](float v) { seen.push_back(v); }},
                               {"oncomplete", [&] { ++completions; }}});
        // Runs end at frames 4 and 8, which gives the two completions, and the ninth frame is the
        // first step of a third run. Steps of 0.125 s are exact in binary, so the values can be
        // compared without a tolerance.
        engine.RunFrames(9, 0.125f);
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(completions, 2);
        EXPECT_EQ(Tween::Count(pulse), 1) << "loops never end by themselves";
        // The callbacks hold references to this iteration's locals, so the endless tween must be
        // stopped before they go out of scope and the next case runs frames. Stop returns how many
        // tweens it ended.
        EXPECT_EQ(Tween::Stop(pulse), 1);
    }
}

TEST_F(TweenTimingTest, WithoutAnEaseTypeTheCurveIsEaseOutExpo) {
    GameObject& label = GameObject::Create("label");
    Tween::ValueTo(
        label,
        {{"from", 0.0f}, {"to", 1.0f}, {"time", 0.4f}, {"onupdate", [&](float v) { values.push_back(v); }}});
    engine.RunFrames(4, kFrame);
    // 1 - 2^(-10 t) at t = 1/4, 1/2, 3/4, then exactly 1.
    ASSERT_EQ(values.size(), 4u);
    // At t = 1/4 this is 1 - 2^-2.5, already over four fifths of the way.
    EXPECT_NEAR(values[0], 0.8232233f, 1e-5f);
    EXPECT_NEAR(values[1], 0.96875f, 1e-5f);
    EXPECT_NEAR(values[2], 0.9944757f, 1e-5f);
    // The formula alone would give 1 - 2^-10, about 0.999, at t = 1, so the end has to be the
    // target itself.
    EXPECT_EQ(values[3], 1.0f);
}

TEST_F(TweenTimingTest, APunchShakesAndReturnsExactlyToRest) {
    GameObject& scope = GameObject::Create("scope");
    scope.transform().SetPosition({0.3f, 0, 0});
    std::vector<float> path;
    // The update callback takes no value and reads the transform instead, so the path holds
    // positions already written for that frame.
    Tween::MoveBy(scope, {{"x", 1},
                          {"time", 0.5f},
                          {"easetype", engine::EaseType::punch},
                          {"onupdate", [&] { path.push_back(scope.transform().position().x); }}});
    engine.RunFrames(5, kFrame);
    ASSERT_EQ(path.size(), 5u);
    // A fifth of the way in, the swing is back past rest: 2^-2 × sin(0.2 × 2π / 0.3) = -0.2165.
    EXPECT_NEAR(path[0], 0.3f - 0.2165064f, 1e-5f);
    // A punch ends where it began: x comes back to 0.3 and not to 1.3, where the same amount would
    // lead on an ordinary curve.
    EXPECT_EQ(path.back(), 0.3f);
}

}  // namespace
}  // namespace enginetest
