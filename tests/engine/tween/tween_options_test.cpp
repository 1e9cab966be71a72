// The table of named options: names without case, values of the wrong kind,
// unknown names, and callbacks that keep their signature.

#include "engine/tween/tween_options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::TweenOptions;
using engine::TweenValue;
using engine::Vector3;
namespace Tween = engine::Tween;

// Follows a list of named options until it either becomes a running tween or is refused. Some
// tests query TweenOptions and TweenValue directly, where a non-null result from As means that the
// value is held as that kind. The others start real tweens on the fixture's engine and judge them
// by the exception thrown, the warnings logged or where the object ends up.
class TweenOptionsTest : public TweenTest {};

TEST_F(TweenOptionsTest, NamesAndNamedValuesMatchWithoutCase) {
    GameObject& stone = GameObject::Create("stoneTop");
    bool completed = false;
    Tween::MoveTo(stone, {{"Position", Vector3{0, 1.2f, 0}},
                          {"TIME", 0.2f},
                          {"EaseType", "EASEINQUINT"},
                          {"IsLocal", true},
                          {"LoopType", "NONE"},
                          {"OnComplete", [&] { completed = true; }}});
    engine.RunFrame(kFrame);
    // Half way the curve gives 0.5 to the fifth power, 0.03125, so y is 1.2 * 0.03125 = 0.0375.
    EXPECT_NEAR(stone.transform().localPosition().y, 1.2f * 0.03125f, 1e-6f) << "half way on easeInQuint";
    engine.RunFrame(kFrame);
    EXPECT_TRUE(completed);
}

TEST_F(TweenOptionsTest, SetReplacesInPlaceAndANameGivenTwiceIsAnError) {
    TweenOptions options{{"time", 1}, {"delay", 0.1f}};
    // "Time" finds the existing "time", whose place and spelling stay while the value changes from
    // 1 to 0.4. "name" is new and is added, which makes three entries.
    options.Set("Time", 0.4f).Set("name", "SetGrayscale");
    ASSERT_EQ(options.Entries().size(), 3u);
    EXPECT_EQ(options.Entries()[0].name, "time");
    EXPECT_EQ(*options.Find("TIME")->As<float>(), 0.4f);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THROW((TweenOptions{{"time", 1}, {"Time", 2}}), std::invalid_argument);
}

TEST_F(TweenOptionsTest, CallbacksKeepTheSignatureTheyWereWrittenWith) {
    EXPECT_NE(TweenValue([] {}).As<engine::TweenAction>(), nullptr);
    EXPECT_NE(TweenValue([](float) {}).As<engine::TweenUpdate<float>>(), nullptr);
    EXPECT_NE(TweenValue([](int) {}).As<engine::TweenUpdate<int>>(), nullptr);
    // The reference and const are dropped: the callback is found under the plain value type.
    EXPECT_NE(TweenValue([](const Vector3&) {}).As<engine::TweenUpdate<Vector3>>(), nullptr);
    // A callback may return something; the result does not change the kind it is stored as.
    EXPECT_NE(TweenValue([](engine::Color) { return 1; }).As<engine::TweenUpdate<engine::Color>>(), nullptr);
    // Pointers never turn into bools, nor doubles into anything but floats.
    EXPECT_NE(TweenValue(static_cast<GameObject*>(nullptr)).As<engine::Ref<GameObject>>(), nullptr);
    EXPECT_NE(TweenValue(0.5).As<float>(), nullptr);
    // A string literal decays to a pointer, which C++ would readily convert to bool, so it has to
    // be caught as text first.
    EXPECT_NE(TweenValue("linear").As<std::string>(), nullptr);
}

TEST_F(TweenOptionsTest, ValuesOfTheWrongKindAreProgrammerErrors) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> start;
        const char* message;
    };
    // Every message names the tween kind, and most name the option at fault, so each case gives
    // valid values for the options it is not about.
    const Case cases[] = {
        {"time as text",
         [](GameObject& o) {
             Tween::MoveTo(o, {{"x", 1}, {"time", "fast"}});
         },
         "Tween MoveTo: option \"time\" wants a number"},
        {"no target",
         [](GameObject& o) {
             Tween::MoveTo(o, {{"time", 1}});
         },
         "Tween MoveTo needs \"position\" or one of \"x\", \"y\", \"z\""},
        {"unknown ease",
         [](GameObject& o) {
             Tween::ScaleTo(o, {{"scale", Vector3{}}, {"easetype", "easeInQuintt"}});
         },
         "Tween ScaleTo: option \"easetype\" wants a known ease name, not \"easeInQuintt\""},
        {"bad loop",
         [](GameObject& o) {
             Tween::ScaleTo(o, {{"scale", Vector3{}}, {"looptype", "bounce"}});
         },
         "Tween ScaleTo: option \"looptype\" wants none, loop or pingPong"},
        {"float callback on an int tween",
         [](GameObject& o) {
             // Both ends are whole numbers, which makes this an int tween, and a callback taking a
             // float is refused rather than converted.
             Tween::ValueTo(o, {{"from", 0}, {"to", 5}, {"onupdate", [](float) {}}});
         },
         "Tween ValueTo: option \"onupdate\" wants a method name or a callback taking an int"},
        {"mixed kinds",
         [](GameObject& o) {
             Tween::ValueTo(o, {{"from", 0}, {"to", Vector3{}}, {"onupdate", "Set"}});
         },
         "Tween ValueTo: option \"to\" wants a value of the same kind as \"from\": numbers, Vector3 or "
         "Color"},
        {"no update",
         [](GameObject& o) {
             Tween::ValueTo(o, {{"from", 0}, {"to", 1}});
         },
         "Tween ValueTo needs \"onupdate\""},
        {"completion taking a value",
         [](GameObject& o) {
             Tween::FadeTo(o, {{"alpha", 0}, {"oncomplete", [](int) {}}});
         },
         "Tween FadeTo: option \"oncomplete\" wants a method name or a callback without parameters"},
        {"a callback as a parameter",
         [](GameObject& o) {
             Tween::FadeTo(o, {{"alpha", 0}, {"oncomplete", "Done"}, {"oncompleteparams", [] {}}});
         },
         "Tween FadeTo: option \"oncompleteparams\" wants a number, bool, text, Vector3, Color or game "
         "object"},
        {"target as text",
         [](GameObject& o) {
             Tween::ColorTo(o, {{"color", engine::Color{}}, {"oncompletetarget", "x"}});
         },
         "Tween ColorTo: option \"oncompletetarget\" wants a game object"},
    };
    // One object serves all cases, so a tween left over from one refusal would also show up in the
    // counts that follow.
    GameObject& object = GameObject::Create("object");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_THROW would check only the type, and the message matters here too. An exception
        // of another type is not caught and fails the test.
        try {
            c.start(object);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // The whole text is compared, so a change to the wording of an error has to be made
            // here as well.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(Tween::Count(object), 0) << "a refused tween never starts";
    }
}

TEST_F(TweenOptionsTest, AnOptionTheKindDoesNotUseIsIgnoredWithAWarning) {
    // Created before the first tween, so that the warnings logged when tweens are started reach
    // it.
    QuietLog log;
    GameObject& card = GameObject::Create("card");
    Tween::MoveTo(card, {{"x", 3}, {"time", 0.1f}, {"speed", 5}, {"onupdateparams", 1}});
    EXPECT_TRUE(log.Contains("Tween MoveTo: option \"speed\" is not used"));
    // MoveTo accepts this option even though no "onupdate" is given to go with it.
    EXPECT_FALSE(log.Contains("onupdateparams"));
    // The same option that MoveTo took without complaint is reported here: whether a name is used
    // depends on the kind of tween.
    Tween::ValueTo(card, {{"from", 0}, {"to", 1}, {"onupdate", "UpdateCash"}, {"onupdateparams", 1}});
    EXPECT_TRUE(log.Contains("Tween ValueTo: option \"onupdateparams\" is not used"));
    engine.RunFrame(kFrame);
    // The unused options did not stop the tween, which reached its target in its single frame.
    EXPECT_EQ(card.transform().position().x, 3);
}

}  // namespace
}  // namespace enginetest
