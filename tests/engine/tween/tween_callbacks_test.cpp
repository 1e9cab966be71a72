// Whom a tween tells, with what, and in which order.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/tween/tween_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::TweenOptions;
using Calls = std::vector<std::string>;
namespace Tween = engine::Tween;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TweenCallbacksTest : public TweenTest {};

TEST_F(TweenCallbacksTest, GreyingHandsEachValueByNameInOrderEndingOnTo) {
    // The button's grey tween: 0.1 s delay, then 0.4 s, each value to SetGrayscale.
    GameObject& button = GameObject::Create("button");
    auto& notes = button.AddComponent<CallNotes>();
    // The float start and the integer end mix here, and the calls expected below carry fractions,
    // so one integer end does not turn this into an integer tween.
    Tween::ValueTo(button, {{"from", 0.0f},
                            {"to", 1},
                            {"time", 0.4f},
                            {"delay", 0.1f},
                            {"easetype", "linear"},
                            {"name", "SetGrayscale"},
                            {"onupdate", "SetGrayscale"},
                            {"onupdatetarget", button},
                            {"oncomplete", "Colored"}});
    // The expected values imply a frame of 0.1 s. The first frame uses up the delay and hands out
    // 0, the next four add a quarter each, and "Colored" follows the 1 in frame five. The sixth
    // frame would reveal any call after the end.
    engine.RunFrames(6, kFrame);
    EXPECT_EQ(notes.calls,
              (Calls{"SetGrayscale(0.000000)", "SetGrayscale(0.250000)", "SetGrayscale(0.500000)",
                     "SetGrayscale(0.750000)", "SetGrayscale(1.000000)", "Colored"}));
}

TEST_F(TweenCallbacksTest, IntegerTweensHandOutTheValueTruncatedTowardsZero) {
    struct Case {
        const char* name;
        int from;
        int to;
        std::vector<int> values;  // at eighths of the way: x.25, x.5, x.75 lose their fraction
    };
    // Going from 10 to -10, the fifth eighth is -2.5 and must come out as -2, where rounding down
    // would give -3. From 1000 to 1150 one eighth is 18.75, so the first value is 1018.
    const Case cases[] = {
        {"counting up", 0, 10, {1, 2, 3, 5, 6, 7, 8, 10}},
        {"counting down through zero", 10, -10, {7, 5, 2, 0, -2, -5, -7, -10}},
        {"a balance", 1000, 1150, {1018, 1037, 1056, 1075, 1093, 1112, 1131, 1150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& bar = GameObject::Create("TopBar");
        auto& notes = bar.AddComponent<CallNotes>();
        // The second tween below fills this through a lambda, while the first goes through a
        // method found by name. Both routes must hand out the same integers.
        std::vector<int> byCallback;
        Tween::ValueTo(bar, {{"from", c.from},
                             {"to", c.to},
                             {"time", 1},
                             {"easetype", "linear"},
                             {"name", "GoldAnim"},
                             {"onupdate", "UpdateCash"}});
        Tween::ValueTo(bar, {{"from", c.from},
                             {"to", c.to},
                             {"time", 1},
                             {"easetype", "linear"},
                             {"onupdate", [&](int v) { byCallback.push_back(v); }}});
        // Eight frames of 0.125 s make up the whole second, and the ninth shows that nothing
        // follows. 0.125 is exact in binary, so adding up the time brings in no rounding that
        // could shift a truncated value.
        engine.RunFrames(9, 0.125f);
        EXPECT_EQ(notes.cash, c.values);
        EXPECT_EQ(byCallback, c.values);
    }
}

TEST_F(TweenCallbacksTest, CompletionByNameReachesTheTargetWithItsParameterAfterTheLastUpdate) {
    GameObject& handler = GameObject::Create("MapPaginationHandler");
    auto& notes = handler.AddComponent<CallNotes>();
    GameObject& dot = GameObject::Create("dot");
    auto& sprite = dot.AddComponent<engine::SpriteRenderer>();
    Tween::FadeTo(dot, {{"alpha", 0},
                        {"time", 0.3f},
                        {"onupdate", "Moved"},
                        {"onupdatetarget", handler},
                        {"oncomplete", "ChangePagination"},
                        {"oncompletetarget", handler},
                        {"oncompleteparams", 2}});
    // Starts at a value no fade gives, so a completion that never came would show up below.
    float alphaAtEnd = -1;
    int frameAtEnd = 0;
    // A second component on the handler with a method of the same name as one that CallNotes
    // records. The single completion has to reach both: notes keeps the parameter, this one looks
    // at the world at that moment.
    struct Watch : engine::Component {
        std::function<void()> onCall;
        void ChangePagination(int) { onCall(); }
        void DeclareMethods(engine::MethodTable& table) const override {
            // Calls by name go through this table, so the method has to be registered under the
            // string used in the tween.
            table.Add("ChangePagination", &Watch::ChangePagination);
        }
    };
    handler.AddComponent<Watch>().onCall = [&] {
        // Read inside the call, not after the run: a completion sent before the last value was
        // applied would see an alpha above 0.
        alphaAtEnd = sprite.color.a;
        frameAtEnd = engine::Time::frameCount();
    };
    // The 0.3 s fade ends in the third frame; the fourth would show a repeated completion or a
    // late update.
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(notes.calls, (Calls{"Moved", "Moved", "Moved", "ChangePagination(2)"}));
    EXPECT_EQ(alphaAtEnd, 0.0f);
    EXPECT_EQ(frameAtEnd, 3);
}

TEST_F(TweenCallbacksTest, TheTweenedObjectIsTheDefaultTargetAndAMissingMethodIsIgnored) {
    QuietLog log;
    GameObject& arrow = GameObject::Create("arrow");
    auto& notes = arrow.AddComponent<CallNotes>();
    GameObject& plain = GameObject::Create("plain button");  // has no "Colored"
    // No target is named in either tween, so the calls go to the tweened object itself.
    Tween::ValueTo(arrow, {{"from", 1.0f},
                           {"to", 0.0f},
                           {"time", 0.2f},
                           {"onupdate", "SetGrayscale"},
                           {"onstart", "Started"},
                           {"oncomplete", "Colored"}});
    Tween::ValueTo(plain, {{"from", 1.0f},
                           {"to", 0.0f},
                           {"time", 0.2f},
                           {"onupdate", "SetGrayscale"},
                           {"oncomplete", "Colored"}});
    engine.RunFrames(3, kFrame);
    // "Started", one SetGrayscale for each of the two frames, then "Colored". The size is asserted
    // first because front and back need a list that is not empty.
    ASSERT_EQ(notes.calls.size(), 4u);
    EXPECT_EQ(notes.calls.front(), "Started");
    EXPECT_EQ(notes.calls.back(), "Colored");
    // Its names found no method, yet the tween ran to its end and was removed.
    EXPECT_EQ(Tween::Count(plain), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(TweenCallbacksTest, AGoneTargetHearsNothingAndTheTweenStillEnds) {
    GameObject& page = GameObject::Create("page");
    GameObject& loader = GameObject::Create("Loader");
    auto& notes = page.AddComponent<CallNotes>();
    Tween::MoveTo(page,
                  {{"y", 1.2f}, {"time", 0.2f}, {"oncomplete", "Colored"}, {"oncompletetarget", loader}});
    // The target goes before the first frame, so the tween has to notice when it completes that
    // the object is no longer there.
    engine::DestroyImmediate(loader);
    engine.RunFrames(2, kFrame);
    EXPECT_TRUE(notes.calls.empty()) << "the call is not redirected to the tweened object";
    // The move still arrives exactly, although nobody is told.
    EXPECT_EQ(page.transform().position().y, 1.2f);
}

TEST_F(TweenCallbacksTest, AThrowingCallbackIsLoggedAndEveryTweenGoesOn) {
    QuietLog log;
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    int secondUpdates = 0;
    bool firstCompleted = false;
    // The update throws in each of the three frames, which gives the three logged errors expected
    // below, and the tween must still reach its completion.
    Tween::ValueTo(first, {{"from", 0.0f},
                           {"to", 1.0f},
                           {"time", 0.3f},
                           {"name", "Faulty"},
                           {"onupdate", [](float) { throw std::runtime_error("label missing"); }},
                           {"oncomplete", [&] { firstCompleted = true; }}});
    Tween::ValueTo(
        second,
        {{"from", 0.0f}, {"to", 1.0f}, {"time", 0.3f}, {"onupdate", [&](float) { ++secondUpdates; }}});
    engine.RunFrames(3, kFrame);
    // One update per frame shows that an exception in the first tween does not cut the pass short
    // for the second.
    EXPECT_EQ(secondUpdates, 3);
    EXPECT_TRUE(firstCompleted);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Exception in tween \"Faulty\" update: label missing"));
}

TEST_F(TweenCallbacksTest, MovingKindsCallOnUpdateWithItsParameters) {
    GameObject& card = GameObject::Create("card");
    auto& notes = card.AddComponent<CallNotes>();
    // With onupdateparams given, the method receives that 7 at every update and not the changing
    // value.
    Tween::ScaleTo(card, {{"scale", engine::Vector3{2, 2, 2}},
                          {"time", 0.2f},
                          {"onupdate", "ChangePagination"},
                          {"onupdateparams", 7}});
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(notes.calls, (Calls{"ChangePagination(7)", "ChangePagination(7)"}));
}

}  // namespace
}  // namespace enginetest
