/*
 * Checks colour conversion to bytes and to hue, saturation and value, plus blending, against
 * hand-worked numbers. Conversions are tested in both directions, since reading back what was
 * written exposes rounding that drifts. Float colours are compared through one tolerant helper,
 * while bytes must match exactly.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include "math_test_support.h"

namespace engine {
namespace {

// Uses non-fatal checks, so one call reports every channel that is off. Failures point at lines in
// here, which is why the looping test adds a trace with the case name.
void ExpectColorNear(Color actual, Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(Color, BytesConvertWithRoundingAndClamping) {
    const struct {
        const char* name;
        float component;
        std::uint8_t byte;
    } cases[] = {
        {"zero", 0, 0},
        {"one", 1, 255},
        {"half rounds up (127.5)", 0.5f, 128},
        {"0.2 is 51", 0.2f, 51},
        {"126.99 rounds to 127", 0.498f, 127},
        {"above one clamps", 1.2f, 255},
        {"negative clamps", -0.1f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Red and alpha carry the same input, so alpha must round and clamp as a colour channel
        // does: 0.498 * 255 = 126.99 gives 127, where truncation would give 126.
        const Color32 bytes = ToColor32(Color{c.component, 0, 0, c.component});
        EXPECT_EQ(bytes.r, c.byte);
        EXPECT_EQ(bytes.a, c.byte);
    }
    // Every byte survives the trip through floats.
    for (int value = 0; value < 256; ++value) {
        // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
        const auto b = static_cast<std::uint8_t>(value);
        ASSERT_EQ(ToColor32(ToColor(Color32{b, b, b, b})), (Color32{b, b, b, b})) << value;
    }
    ExpectColorNear(ToColor(Color32{255, 128, 0, 51}), {1, 128.0f / 255.0f, 0, 0.2f});
}

TEST(Color, HsvConversionsRoundTrip) {
    const struct {
        const char* name;
        float h, s, v;
        Color rgb;
    } cases[] = {
        {"red", 0, 1, 1, Color::red()},
        {"green", 1.0f / 3.0f, 1, 1, Color::green()},
        {"blue", 2.0f / 3.0f, 1, 1, Color::blue()},
        {"magenta", 5.0f / 6.0f, 1, 1, Color::magenta()},
        {"grey has no hue", 0, 0, 0.5f, Color::gray()},
        {"dark orange", 1.0f / 12.0f, 0.5f, 0.8f, {0.8f, 0.6f, 0.4f, 1}},
    };
    // Dark orange by hand: value 0.8 is the largest channel, 0.8 * (1 - 0.5) = 0.4 the smallest,
    // and hue 1/12 is halfway through the first sixth, giving 0.6 between them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
        float h = -1;
        float s = -1;
        float v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    ExpectColorNear(Color::HSVToRGB(1, 1, 1), Color::red());  // hue wraps
    for (int step = 0; step < 15; ++step) {
        // Runs from 0 to 0.98, short of 1 where hue wraps to 0, and lands in all six hue sectors.
        const float h = static_cast<float>(step) * 0.07f;
        SCOPED_TRACE(h);
        float readH = 0;
        float readS = 0;
        float readV = 0;
        Color::RGBToHSV(Color::HSVToRGB(h, 0.6f, 0.9f), readH, readS, readV);
        EXPECT_NEAR(readH, h, 1e-5f);
    }
}

TEST(Color, LerpIsComponentWiseWithClampedFactor) {
    const Color from{0, 0.5f, 1, 0};
    const Color to{1, 0.5f, 0, 1};
    ExpectColorNear(Color::Lerp(from, to, 0.25f), {0.25f, 0.5f, 0.75f, 0.25f});
    ExpectColorNear(Color::Lerp(from, to, 4), to);
    ExpectColorNear(Color::Lerp(from, to, -4), from);
    ExpectColorNear(Color::LerpUnclamped(from, to, 2), {2, 0.5f, -1, 2});
    ExpectColorNear(Color::yellow().WithAlpha(0.3f), {1, 0.92f, 0.016f, 0.3f});
    // The first colour's alpha defaults to 1, so the product's alpha is 1 * 0.5.
    ExpectColorNear(Color{0.5f, 0.5f, 0.5f} * Color{1, 0, 2, 0.5f}, {0.5f, 0, 1, 0.5f});
    EXPECT_EQ(Color{}.a, 1.0f);  // opaque unless said otherwise
}

}  // namespace
}  // namespace engine
