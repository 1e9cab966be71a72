#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace enginetest {
namespace {

using engine::Color;
using engine::Texture2D;

TEST(TextureTest, PixelsRoundTripAndReadFromTheActiveTarget) {
    Texture2D lut(4, 2, engine::TextureFormat::RGB24, false, true);
    std::vector<Color> pixels;
    for (int i = 0; i < 8; ++i) pixels.push_back({static_cast<float>(i) / 8, 0, 0, 1});
    lut.SetPixels(pixels);
    EXPECT_FLOAT_EQ(lut.GetPixel(1, 1).r, 5.0f / 8) << "rows run upwards from the bottom";
    EXPECT_THROW(lut.SetPixels({Color::red()}), std::invalid_argument);
    EXPECT_THROW((void)lut.GetPixel(4, 0), std::out_of_range);

    Texture2D capture(2, 2);
    EXPECT_FALSE(capture.ReadPixels({0, 0, 2, 2}, 0, 0)) << "no active target";
    // A 10 × 10 target whose pixel (x, y) has red = x and green = y.
    Texture2D::SetActiveTargetReader([](int x, int y, Color& out) {
        out = {static_cast<float>(x), static_cast<float>(y), 0, 1};
        return true;
    });
    EXPECT_TRUE(capture.ReadPixels({3, 4, 2, 2}, 1, 0));
    Texture2D::SetActiveTargetReader(nullptr);
    EXPECT_FLOAT_EQ(capture.GetPixel(1, 1).r, 3) << "source (3, 5) lands at (1, 1)";
    EXPECT_FLOAT_EQ(capture.GetPixel(1, 1).g, 5);
    EXPECT_FLOAT_EQ(capture.GetPixel(0, 0).a, 0) << "left of the copy: untouched";
}

}  // namespace
}  // namespace enginetest
