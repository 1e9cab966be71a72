/*
 * Checks the timeline arithmetic of AnimationClip on its own, with no animation component or
 * frames. Playback is given as a pair of times, which may run backwards, pass the end or, in a
 * loop, go below zero. From these the clip tells which events were met, which pose time to sample
 * and how many seconds were really played.
 */
#include "engine/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace animtest {
namespace {

using engine::AnimationClip;

// Reduces the collected events to their function names, keeping the order in which they were met
// so that cases can compare it.
std::vector<std::string> Met(const AnimationClip& clip, double from, double to, bool looping,
                             bool includeFrom) {
    std::vector<const engine::AnimationEvent*> met;
    clip.CollectEvents(from, to, looping, includeFrom, met);
    std::vector<std::string> names;
    for (const engine::AnimationEvent* event : met) names.push_back(event->functionName);
    return names;
}

TEST(AnimationClip, EventsAreMetWhenPlaybackPassesThem) {
    AnimationClip clip("clip", 1.0f);
    clip.AddEvent(0.5f, "b");
    clip.AddEvent(1.0f, "c");
    clip.AddEvent(0.0f, "a");  // added out of order: kept in time order
    struct Case {
        const char* name;
        double from, to;
        bool looping, includeFrom;
        std::vector<std::string> met;
    };
    // In the loop from 0.9 to 2.1 the end of one pass is also the start of the next: c and a at
    // 1.0, b at 1.5, c and a again at 2.0. Played backwards from 0.2 to −0.6 the pair turns round:
    // a, then c at 0, then b at −0.5.
    const Case cases[] = {
        {"a start from the beginning meets the event at 0", 0, 0.5, false, true, {"a", "b"}},
        {"otherwise the time left is excluded", 0, 0.5, false, false, {"b"}},
        {"and the time reached is included", 0.5, 1.0, false, false, {"c"}},
        {"past the end a clip that does not loop is clamped", 0.9, 1.3, false, false, {"c"}},
        {"after its end it meets nothing", 1.0, 1.5, false, false, {}},
        {"a loop meets its events in every pass", 0.9, 2.1, true, false, {"c", "a", "b", "c", "a"}},
        {"backwards the time reached is included", 1.0, 0.2, false, false, {"b"}},
        {"backwards from the end with the start included", 1.0, 0.0, false, true, {"c", "b", "a"}},
        {"a loop played backwards wraps too", 0.2, -0.6, true, false, {"a", "c", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Met(clip, c.from, c.to, c.looping, c.includeFrom), c.met);
    }
}

TEST(AnimationClip, AVeryShortLoopListsOnlyItsLatestPasses) {
    AnimationClip clip("flicker", 0.001f, engine::WrapMode::Loop);
    clip.AddEvent(0.0f, "Flick");
    // Ten seconds of a 0.001 s loop are about 10,000 passes, so the list has to be bounded; a long
    // frame must not flood the receiver.
    const size_t met = Met(clip, 0, 10, true, false).size();
    EXPECT_GT(met, 0u);
    EXPECT_LE(met, 65u);
}

TEST(AnimationClip, BadTimesAreContentErrors) {
    EXPECT_THROW(AnimationClip("empty", 0.0f), std::invalid_argument);
    AnimationClip clip("clip", 1.0f);
    EXPECT_THROW(clip.AddEvent(1.5f, "Late"), std::invalid_argument);
    EXPECT_THROW(clip.AddEvent(-0.1f, "Early"), std::invalid_argument);
    // A refused event must leave nothing behind in the clip.
    EXPECT_TRUE(clip.events().empty());
}

TEST(AnimationClip, PoseTimesWrapOrClamp) {
    AnimationClip clip("clip", 0.5f);
    struct Case {
        double time;
        bool looping;
        float pose;
        double playedFromZero;
    };
    // With a length of 0.5, a looping 0.75 wraps to pose 0.25 and −0.125 to 0.375, yet the seconds
    // played stay unwrapped. Without looping both values are clamped to the clip.
    const Case cases[] = {{0.25, false, 0.25f, 0.25},
                          {0.75, false, 0.5f, 0.5},
                          {-0.25, false, 0, 0},
                          {0.75, true, 0.25f, 0.75},
                          {-0.125, true, 0.375f, -0.125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + (c.looping ? " looping" : ""));
        EXPECT_NEAR(clip.PoseTime(c.time, c.looping), c.pose, 1e-6);
        EXPECT_NEAR(clip.PlayedSeconds(0, c.time, c.looping), c.playedFromZero, 1e-9);
    }
}

}  // namespace
}  // namespace animtest
