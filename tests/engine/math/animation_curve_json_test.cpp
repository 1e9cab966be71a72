// The serialised curve: a round trip keeps keys, tangents and wrap modes, a
// shipped text reads into the curve it describes, and bad content fails.

#include "engine/math/animation_curve_json.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

TEST(AnimationCurveJson, ARoundTripKeepsKeysTangentsAndWrapModes) {
    // The middle key has different in and out tangents, and the two wrap modes differ, so a swap
    // in either pair would show.
    engine::AnimationCurve curve({{0, 0, 0, 2}, {0.5f, 0.8f, 1, -1}, {1, 1, 0, 0}});
    curve.preWrapMode = engine::CurveWrapMode::Loop;
    curve.postWrapMode = engine::CurveWrapMode::PingPong;
    const engine::AnimationCurve back = engine::CurveFromJson(engine::CurveToJson(curve));
    ASSERT_EQ(back.length(), 3);
    EXPECT_EQ(back.keys()[1].inTangent, 1);
    EXPECT_EQ(back.keys()[1].outTangent, -1);
    EXPECT_EQ(back.preWrapMode, engine::CurveWrapMode::Loop);
    EXPECT_EQ(back.postWrapMode, engine::CurveWrapMode::PingPong);
    // -0.3 and 1.6 lie outside the keys and go through the wrap modes; 0.25 and 0.7 test one
    // segment each.
    for (float t : {-0.3f, 0.25f, 0.7f, 1.6f}) EXPECT_FLOAT_EQ(back.Evaluate(t), curve.Evaluate(t)) << t;
}

TEST(AnimationCurveJson, AuthoredTextWithDefaultsReadsAsAClampedCurve) {
    // The keys come in reverse time order and leave out most tangents and both wrap modes, so the
    // reader has to sort and fill in defaults.
    const engine::AnimationCurve curve =
        engine::CurveFromJson(R"({"keys":[{"time":1,"value":4},{"time":0,"value":2,"outTangent":0}]})");
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0);  // sorted on reading
    EXPECT_EQ(curve.preWrapMode, engine::CurveWrapMode::Clamp);
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 4);
}

TEST(AnimationCurveJson, BadContentThrows) {
    struct Case {
        const char* name;
        const char* text;
    };
    // An unknown name, a wrong type and text that does not parse all surface as the same
    // JsonError.
    for (const Case& c : {Case{"unknown wrap mode", R"({"keys":[],"postWrapMode":"Bounce"})"},
                          Case{"key of the wrong type", R"({"keys":[{"time":"soon","value":1}]})"},
                          Case{"not JSON", "{keys:"}}) {
        EXPECT_THROW((void)engine::CurveFromJson(c.text), engine::JsonError) << c.name;
    }
}

}  // namespace
}  // namespace enginetest
