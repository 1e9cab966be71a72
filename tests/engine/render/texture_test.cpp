/*
 * Checks how a texture stores, reads and copies pixels, and what a new one contains. Pixels are
 * one row-major list starting at the bottom row. Copies from the screen go through a reader
 * function that is shared by all textures, so each test that installs one clears it again.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace enginetest {
namespace {

using engine::Color;
using engine::Texture2D;

// Exact comparison is enough here, as the colours compared are stored constants and not results of
// arithmetic.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(TextureTest, PixelsRoundTripAndReadFromTheActiveTarget) {
    Texture2D lut(4, 2, engine::TextureFormat::RGB24, false, true);
    std::vector<Color> pixels;
    // Red is index / 8, so each pixel identifies its own position: (1, 1) in a texture 4 wide is
    // index 1 × 4 + 1 = 5.
    for (int i = 0; i < 8; ++i) pixels.push_back({static_cast<float>(i) / 8, 0, 0, 1});
    lut.SetPixels(pixels);
    EXPECT_FLOAT_EQ(lut.GetPixel(1, 1).r, 5.0f / 8) << "rows run upwards from the bottom";
    // One colour for eight pixels is refused; the count must match the texture.
    EXPECT_THROW(lut.SetPixels({Color::red()}), std::invalid_argument);
    EXPECT_THROW((void)lut.GetPixel(4, 0), std::out_of_range);

    Texture2D capture(2, 2);
    EXPECT_FALSE(capture.ReadPixels({0, 0, 2, 2}, 0, 0)) << "no active target";
    // A 10 × 10 target whose pixel (x, y) has red = x and green = y.
    Texture2D::SetActiveTargetReader([](int x, int y, Color& out) {
        out = {static_cast<float>(x), static_cast<float>(y), 0, 1};
        return true;
    });
    // The 2 × 2 source is placed at x = 1 of a texture 2 wide, so its right column falls outside.
    // The copy still succeeds with the column that fits.
    EXPECT_TRUE(capture.ReadPixels({3, 4, 2, 2}, 1, 0));
    Texture2D::SetActiveTargetReader(nullptr);
    EXPECT_FLOAT_EQ(capture.GetPixel(1, 1).r, 3) << "source (3, 5) lands at (1, 1)";
    EXPECT_FLOAT_EQ(capture.GetPixel(1, 1).g, 5);
    EXPECT_FLOAT_EQ(capture.GetPixel(0, 0).a, 0) << "left of the copy: untouched";
}

// A new texture is transparent black however it is first touched: read one
// pixel, read them all, write one, or take a copy from the active target.
TEST(TextureTest, ANewTextureIsTransparentBlackWhateverTouchesItFirst) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*touch)(Texture2D&);
        int writtenX;  // the one pixel the touch made red, or -1
    };
    const Case cases[] = {
        {"a pixel read", [](Texture2D& t) { (void)t.GetPixel(2, 1); }, -1},
        {"all pixels read", [](Texture2D& t) { (void)t.GetPixels(); }, -1},
        {"a pixel written", [](Texture2D& t) { t.SetPixel(1, 0, Color::red()); }, 1},
        {"a copy from the target",
         [](Texture2D& t) {
             Texture2D::SetActiveTargetReader([](int, int, Color& out) {
                 out = Color::red();
                 return true;
             });
             EXPECT_TRUE(t.ReadPixels({0, 0, 1, 1}, 2, 0));
             Texture2D::SetActiveTargetReader(nullptr);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D texture(3, 2);
        c.touch(texture);
        const std::vector<Color>& pixels = texture.GetPixels();
        ASSERT_EQ(pixels.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            const Color expected = i == c.writtenX ? Color::red() : Color::clear();
            EXPECT_TRUE(Same(pixels[static_cast<size_t>(i)], expected)) << "pixel " << i;
            // Reads the pixel by position as well, which must agree with the list: index 4 is (1,
            // 1) in a texture 3 wide.
            EXPECT_TRUE(Same(texture.GetPixel(i % 3, i / 3), expected)) << "pixel " << i;
        }
        // The size and range checks must hold whichever access came first.
        EXPECT_THROW(texture.SetPixels(std::vector<Color>(5)), std::invalid_argument);
        EXPECT_THROW((void)texture.GetPixel(3, 0), std::out_of_range);
    }
}

}  // namespace
}  // namespace enginetest
