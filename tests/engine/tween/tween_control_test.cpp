// Stopping tweens, counting them, and their end with their object or engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/tween/tween_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::TweenOptions;
namespace Tween = engine::Tween;

// The journal is captured by reference and must outlive the tween. The label is copied, since the
// callbacks run long after this function has returned.
TweenOptions Grey(const char* name, std::vector<std::string>& journal, const std::string& label) {
    return {{"from", 0.0f},
            {"to", 1.0f},
            {"time", 0.4f},
            {"delay", 0.1f},
            {"name", name},
            {"onupdate", [&journal, label](float) { journal.push_back(label + " update"); }},
            {"oncomplete", [&journal, label] { journal.push_back(label + " complete"); }}};
}

class TweenControlTest : public TweenTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(TweenControlTest, StopByNameMatchesExactNamesOnTheObjectAndCounts) {
    GameObject& button = GameObject::Create("button");
    GameObject& other = GameObject::Create("other");
    Tween::ValueTo(button, Grey("SetGrayscale", journal, "a"));
    Tween::ValueTo(button, Grey("SetGrayscale", journal, "b"));
    Tween::ValueTo(button, Grey("SetGrayscaleReversed", journal, "reversed"));
    Tween::MoveTo(button, {{"x", 1}, {"time", 0.4f}});  // unnamed
    Tween::ValueTo(other, Grey("SetGrayscale", journal, "other"));
    // This frame uses up the 0.1 s delay, so the named tweens are already sending updates when
    // they are stopped.
    engine.RunFrame(kFrame);

    struct Step {
        const char* name;
        int stopped;
        int left;
    };
    // The steps build on each other. Four tweens run on the button: the first step stops "a" and
    // "b", the next three find no match, as a name in other capitals does not count, and the last
    // stops "reversed". That leaves the unnamed move.
    const Step steps[] = {{"SetGrayscale", 2, 2},
                          {"SetGrayscale", 0, 2},
                          {"setgrayscalereversed", 0, 2},
                          {"", 0, 2},
                          {"SetGrayscaleReversed", 1, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("StopByName \"") + step.name + "\"");
        EXPECT_EQ(Tween::StopByName(button, step.name), step.stopped);
        EXPECT_EQ(Tween::Count(button), step.left);
    }
    EXPECT_EQ(Tween::Count(other), 1);

    // Drops the entries of the first frame, which also came from the tweens stopped since.
    journal.clear();
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "other complete"), 1);
    // Only "other" is left to write: four updates at 0.25, 0.5, 0.75 and 1, plus its completion.
    EXPECT_EQ(journal.size(), 5u) << "stopped tweens are never heard from again";
}

TEST_F(TweenControlTest, StopOnAnObjectAndStopEverythingCountWaitingTweensButNotFinishedOnes) {
    GameObject& card = GameObject::Create("card");
    GameObject& banner = GameObject::Create("banner");
    Tween::MoveTo(card, {{"x", 850}, {"time", 0.1f}});
    Tween::ScaleTo(card, {{"scale", engine::Vector3{2, 2, 2}}, {"time", 1}});
    // The 5 s delay keeps this fade waiting throughout the test, yet it is counted and stopped
    // like a running one.
    Tween::FadeTo(card, {{"alpha", 0}, {"time", 1}, {"delay", 5}});
    Tween::MoveTo(banner, {{"y", 3}, {"time", 1}});
    engine.RunFrame(kFrame);  // the first move is over
    EXPECT_EQ(Tween::Count(card), 2);
    // Taken after one frame of a 1 s tween, so the scale is partway and any further movement would
    // show.
    const engine::Vector3 scaleWhenStopped = card.transform().localScale();
    EXPECT_EQ(Tween::Stop(card), 2);
    EXPECT_EQ(Tween::Stop(card), 0);
    engine.RunFrame(kFrame);
    EXPECT_EQ(card.transform().localScale(), scaleWhenStopped)
        << "a stopped tween leaves the value where it was";
    // Without an object Stop covers all of them. The card's are already gone, so the banner's move
    // is the one counted.
    EXPECT_EQ(Tween::Stop(), 1);
    EXPECT_EQ(Tween::Count(banner), 0);
}

TEST_F(TweenControlTest, CallbacksMayStopAndStartTweensDuringThePass) {
    // The top bar: a completed count-up is no longer counted as stopped, and a
    // count-up restarted from a callback starts from where the last one was.
    GameObject& bar = GameObject::Create("TopBar");
    int shown = 0;
    std::vector<int> stoppedCounts;
    // A lambda cannot call itself by name, so it is handed itself as self. The completion keeps
    // copies of to and self, because it runs after this call has returned; the other captures
    // refer to locals of the test, which outlive the frames run here.
    auto countUp = [&](int from, int to, auto&& self) -> void {
        stoppedCounts.push_back(Tween::StopByName(bar, "GoldAnim"));
        Tween::ValueTo(bar, {{"from", from},
                             {"to", to},
                             {"time", 0.2f},
                             {"easetype", "linear"},
                             {"name", "GoldAnim"},
                             {"onupdate", [&](int v) { shown = v; }},
                             {"oncomplete", [&, to, self] {
                                  // Only the count to 100 starts another one, so the chain ends
                                  // after a single restart.
                                  if (to == 100) self(shown, 300, self);
                              }}});
    };
    countUp(0, 100, countUp);
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(shown, 100);
    // The first 0 is the opening call with nothing to stop, the second comes from inside the
    // completion callback.
    EXPECT_EQ(stoppedCounts, (std::vector<int>{0, 0})) << "the finished tween is not counted";
    engine.RunFrame(kFrame);
    // Halfway from 100 to 300 after one frame. A restarted tween that had already moved in the
    // pass that created it would be at 300.
    EXPECT_EQ(shown, 200);
    countUp(shown, 150, countUp);  // a second change while the first still counts
    // The count to 300 was stopped at 200, so the new one runs from 200 down to 150 without
    // interference.
    EXPECT_EQ(stoppedCounts.back(), 1);
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(shown, 150);
    EXPECT_EQ(Tween::Count(bar), 0);
}

TEST_F(TweenControlTest, ATweenDiesSilentlyWithItsObject) {
    QuietLog log;
    GameObject& listener = GameObject::Create("listener");
    auto& notes = listener.AddComponent<CallNotes>();
    GameObject& circle = GameObject::Create("circle");
    // The circle grows for 2 s, fades from 0.7 s to 1.5 s and destroys itself when faded.
    Tween::ScaleTo(circle, {{"scale", engine::Vector3{3, 3, 3}},
                            {"time", 2},
                            {"easetype", "linear"},
                            {"onupdate", "Moved"},
                            {"onupdatetarget", listener},
                            {"oncomplete", "Colored"},
                            {"oncompletetarget", listener}});
    Tween::FadeTo(
        circle,
        {{"alpha", 0}, {"time", 0.8f}, {"delay", 0.7f}, {"oncomplete", [&] { engine::Destroy(circle); }}});
    // The fade waits 0.7 s and runs 0.8 s, so its completion destroys the circle at 1.5 s, in
    // frame 15.
    const int frames = FramesUntil([&] { return Tween::Count(circle) == 0; });
    EXPECT_EQ(frames, 15);
    // The scale tween comes first in each pass, so it still moved in the pass of frame 15.
    EXPECT_EQ(std::count(notes.calls.begin(), notes.calls.end(), "Moved"), 15);
    // Growing needs 2 s, so the scale tween was cut off before its end and must not report
    // completion.
    EXPECT_EQ(std::count(notes.calls.begin(), notes.calls.end(), "Colored"), 0);
    // Ten more frames pass the 2 s mark, where a surviving scale tween would have finished and
    // called "Colored".
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(std::count(notes.calls.begin(), notes.calls.end(), "Moved"), 15)
        << "nothing after the destroying pass";

    GameObject& stone = GameObject::Create("stone");
    Tween::MoveTo(stone, {{"y", 1.2f}, {"time", 1}, {"onupdate", "Moved"}, {"onupdatetarget", listener}});
    engine::Destroy(stone);  // outside a frame: at once
    // Clears the calls about the circle, so whatever is noted from here on could only come from
    // the stone's tween.
    notes.calls.clear();
    engine.RunFrames(3, kFrame);
    EXPECT_TRUE(notes.calls.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Plain TEST and not the fixture, because this test creates and destroys its engines itself.
TEST(TweenEngineTest, EachEngineGetsItsOwnTweenSystem) {
    int firstUpdates = 0;
    {
        // Lives only in this block, so it is gone before the second engine is made. Its tween
        // lasts 10 s and is still unfinished at that point.
        engine::Engine first;
        GameObject& object = GameObject::Create("a");
        Tween::ValueTo(
            object,
            {{"from", 0.0f}, {"to", 1.0f}, {"time", 10}, {"onupdate", [&](float) { ++firstUpdates; }}});
        first.RunFrames(2, 0.1f);
        EXPECT_EQ(firstUpdates, 2);
    }
    engine::Engine second;
    EXPECT_EQ(Tween::Stop(), 0) << "the last engine's tweens went with it";
    GameObject& object = GameObject::Create("b");
    Tween::Init(object);
    Tween::MoveTo(object, {{"x", 2}, {"time", 0.2f}});
    second.RunFrames(2, 0.1f);
    EXPECT_EQ(object.transform().position().x, 2);
    // Still the count from the first engine: running frames in the second did not move the old
    // tween.
    EXPECT_EQ(firstUpdates, 2);
}

}  // namespace
}  // namespace enginetest
