/*
 * Exercises render textures from several sides: the static pool of temporaries, the single active
 * target that ReadPixels reads from, and what a target holds after blits, camera clears, copies,
 * discards and releases. Most tests write something, read pixels back and compare colours within a
 * tolerance, while the pool tests compare pointers and counters. Pool and active target are static
 * state, so the absolute pool counts checked here hold only when a test begins with an empty pool.
 * Order matters as well: a target has to be active before ReadPixels, and a temporary has to be
 * released before the pool can hand it out again.
 */
#include "engine/graphics/render_texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/math/rect.h"
#include "engine/render/material.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Graphics;
using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::Texture2D;

class RenderTextureTest : public GraphicsTest {};

TEST_F(RenderTextureTest, TemporariesAreReusedOnlyForTheSameDescription) {
    auto first = RenderTexture::GetTemporary(64, 64, 24);
    // The texture goes back before the loop, so the first case finds a match waiting. The local
    // pointer still owns it, so no new texture can take its address and the pointer comparisons
    // below stay meaningful.
    RenderTexture::ReleaseTemporary(first);
    struct Case {
        const char* name;
        int width, height, depth;
        RenderTextureFormat format;
        bool reused;
    };
    const Case cases[] = {
        {"same description", 64, 64, 24, RenderTextureFormat::Default, true},
        {"other width", 32, 64, 24, RenderTextureFormat::Default, false},
        {"other depth", 64, 64, 16, RenderTextureFormat::Default, false},
        {"other format", 64, 64, 24, RenderTextureFormat::RGB565, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of created textures only has meaning as a difference here: it is read before
        // each request, and a reused texture must add 0 to it, a new one 1.
        const int created = RenderTexture::TemporariesCreated();
        auto texture = RenderTexture::GetTemporary(c.width, c.height, c.depth, c.format);
        EXPECT_EQ(texture == first, c.reused);
        EXPECT_EQ(RenderTexture::TemporariesCreated(), created + (c.reused ? 0 : 1));
        EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
        EXPECT_TRUE(texture->IsCreated());
        RenderTexture::ReleaseTemporary(texture);
        EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    }
    // The first case put the original texture back, and the three differing descriptions each
    // added one of their own: 1 + 3 = 4.
    EXPECT_EQ(RenderTexture::TemporariesPooled(), 4);
}

TEST_F(RenderTextureTest, ThePoolKeepsABoundedNumberOfReleasedTextures) {
    std::vector<std::shared_ptr<RenderTexture>> held;
    // Each size from 1 to the limit plus 4 is requested once and nothing is released meanwhile, so
    // the loop ends with that many separate textures, four more than the pool may keep.
    for (int i = 1; i <= RenderTexture::kPooledLimit + 4; ++i)
        held.push_back(RenderTexture::GetTemporary(i, i));
    // Releasing in order of size makes size 1 the oldest entry and the largest size the newest.
    // The four releases beyond the limit push out sizes 1 to 4.
    for (const auto& texture : held) RenderTexture::ReleaseTemporary(texture);
    EXPECT_EQ(RenderTexture::TemporariesPooled(), RenderTexture::kPooledLimit);
    // The oldest went first: size 1 is made afresh, the newest size is reused.
    const int created = RenderTexture::TemporariesCreated();
    auto newest =
        RenderTexture::GetTemporary(RenderTexture::kPooledLimit + 4, RenderTexture::kPooledLimit + 4);
    auto oldest = RenderTexture::GetTemporary(1, 1);
    EXPECT_EQ(newest, held.back());
    // The vector still owns the dropped size 1 texture, so its address cannot come back by chance
    // and a different pointer proves a new object.
    EXPECT_NE(oldest, held.front());
    // Of the two requests only the one for size 1 had to create a texture.
    EXPECT_EQ(RenderTexture::TemporariesCreated(), created + 1);
}

TEST_F(RenderTextureTest, MisusedReleasesAreProgrammerErrors) {
    // A texture built directly never came from the pool, so handing it to ReleaseTemporary throws
    // instead of adding it. A second release of the same temporary throws as well, since it is no
    // longer in use.
    auto own = std::make_shared<RenderTexture>(8, 8, 0);
    EXPECT_THROW(RenderTexture::ReleaseTemporary(own), std::logic_error);
    auto temporary = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(temporary);
    EXPECT_THROW(RenderTexture::ReleaseTemporary(temporary), std::logic_error);
    // A depth of 8 is refused, whereas 0, 16 and 24 are accepted elsewhere in these tests. A
    // negative width is refused in the same way.
    EXPECT_THROW(RenderTexture(8, 8, 8), std::invalid_argument);
    EXPECT_THROW(RenderTexture(-1, 8, 0), std::invalid_argument);
}

// A 4 x 4 image with a distinct red value per pixel, read back through a
// half-size target: nearest sampling keeps the even pixels.
TEST_F(RenderTextureTest, ReadPixelsReadsWhatABlitWroteIntoTheActiveTarget) {
    Texture2D source(4, 4);
    for (int y = 0; y < 4; ++y) {
        // Red is (x + 4y) / 16, so pixel (2, 2) holds 10/16 and no two pixels share a value. A
        // wrong sample therefore shows up as a wrong colour.
        for (int x = 0; x < 4; ++x) source.SetPixel(x, y, {static_cast<float>(x + 4 * y) / 16.0f, 0, 0, 1});
    }
    RenderTexture half(2, 2, 0);
    // The material is made from a null pointer, and the blit must still bring the source pixels
    // across unchanged.
    engine::Material blur(nullptr);
    // The blit leaves its destination active, which the ReadPixels call below depends on, as
    // nothing here calls SetActive.
    Graphics::Blit(source, half, &blur, 0);
    EXPECT_EQ(RenderTexture::active(), &half);

    Texture2D capture(2, 2);
    ASSERT_TRUE(capture.ReadPixels({0, 0, 2, 2}, 0, 0));
    // Indexed as [y][x]. Target pixel (1, 1) samples source pixel (2, 2), which is 2 + 4 × 2 = 10
    // sixteenths.
    const float expected[2][2] = {{0.0f / 16, 2.0f / 16}, {8.0f / 16, 10.0f / 16}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) EXPECT_TRUE(ColorNear(capture.GetPixel(x, y), {expected[y][x], 0, 0, 1}));
    }
    const engine::BlitRecord& record = Graphics::BlitLog().back();
    EXPECT_EQ(record.source, &source);
    EXPECT_EQ(record.destination, &half);
    EXPECT_EQ(record.pass, 0);
}

TEST_F(RenderTextureTest, ACameraRenderFillsItsTargetWithTheClearColour) {
    engine::Camera& camera = MakeCamera("preloader");
    // An explicit Render call has to work on a disabled camera too.
    camera.SetEnabled(false);
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::magenta();
    auto target = std::make_shared<RenderTexture>(32, 32, 24);
    camera.targetTexture = target;
    camera.Render();
    // ReadPixels takes no target argument, so the camera's texture is made the active one by hand
    // before reading.
    RenderTexture::SetActive(target.get());
    Texture2D capture(1, 1);
    // (31, 31) is the last pixel of the 32 x 32 target, so the clear must have reached the far
    // corner.
    ASSERT_TRUE(capture.ReadPixels({31, 31, 1, 1}, 0, 0));
    EXPECT_TRUE(ColorNear(capture.GetPixel(0, 0), Color::magenta()));

    // Depth-only clears keep what the target held.
    camera.backgroundColor = Color::green();
    camera.clearFlags = engine::CameraClearFlags::Depth;
    camera.Render();
    ASSERT_TRUE(capture.ReadPixels({0, 0, 1, 1}, 0, 0));
    // Green would appear here if the second render had cleared colour along with depth.
    EXPECT_TRUE(ColorNear(capture.GetPixel(0, 0), Color::magenta()));
}

TEST_F(RenderTextureTest, TheActiveTargetIsForgottenWhenItGoes) {
    Texture2D capture(1, 1);
    {
        // The active target is kept as a plain pointer that owns nothing. The destructor at the
        // end of this scope has to reset it, or it would point at a dead object.
        RenderTexture target(4, 4, 0);
        RenderTexture::SetActive(&target);
        EXPECT_TRUE(capture.ReadPixels({0, 0, 1, 1}, 0, 0));
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);
    EXPECT_FALSE(capture.ReadPixels({0, 0, 1, 1}, 0, 0));  // the screen is not readable here

    auto temporary = RenderTexture::GetTemporary(4, 4);
    RenderTexture::SetActive(temporary.get());
    // Here the local shared pointer keeps the texture alive, so it is the release to the pool, not
    // destruction, that must clear the active target.
    RenderTexture::ReleaseTemporary(temporary);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderTextureTest, ReleaseAndDiscardDropTheContents) {
    RenderTexture target(2, 2, 16);
    // Filling with white first makes sure that a clear pixel read later comes from the discard and
    // not from the texture's initial state.
    target.Fill(Color::white());
    target.DiscardContents();
    Color read;
    ASSERT_TRUE(target.ReadPixel(1, 1, read));
    EXPECT_TRUE(ColorNear(read, Color::clear()));
    EXPECT_EQ(target.DiscardCount(), 1);
    target.Fill(Color::white());
    target.Release();
    EXPECT_FALSE(target.IsCreated());
    // Reading a released target still succeeds and gives the clear colour, although IsCreated has
    // just answered false.
    ASSERT_TRUE(target.ReadPixel(0, 0, read));
    EXPECT_TRUE(ColorNear(read, Color::clear()));
    EXPECT_TRUE(target.Create());
    // Column 2 is one past the end of a texture two pixels wide, so the read reports failure.
    EXPECT_FALSE(target.ReadPixel(2, 0, read));
}

// Copies sample the nearest source pixel at any size, from an image or from
// another target, and a copy over an earlier one leaves none of it behind.
TEST_F(RenderTextureTest, CopiesSampleTheNearestPixelFromImagesAndTargets) {
    // Red encodes the column and green the row in eighths, so each pixel of an image up to 8 x 8
    // is distinct. The same function later gives the expected colours.
    const auto pattern = [](int x, int y) {
        return Color{static_cast<float>(x) / 8, static_cast<float>(y) / 8, 0, 1};
    };
    const auto image = [&](int width, int height) {
        auto made = std::make_shared<Texture2D>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) made->SetPixel(x, y, pattern(x, y));
        }
        return made;
    };
    struct Case {
        const char* name;
        int sourceWidth, sourceHeight;
        bool throughTarget;  // the source is a render target holding the image
    };
    const Case cases[] = {
        {"same size", 4, 4, false},
        {"a larger image halved", 8, 8, false},
        {"a smaller image doubled", 2, 2, false},
        {"a wider image", 8, 4, false},
        {"a target of the same size", 4, 4, true},
        {"a larger target halved", 8, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = image(c.sourceWidth, c.sourceHeight);
        RenderTexture between(c.sourceWidth, c.sourceHeight, 0);
        // This copy is made in every case, but is used as the source only when the case asks to go
        // through a target.
        between.CopyFrom(*source);
        // The cast to the common base gives both branches one type, as the two texture classes do
        // not convert to each other.
        const engine::Texture& from =
            c.throughTarget ? static_cast<const engine::Texture&>(between) : *source;
        RenderTexture destination(4, 4, 0);
        // The source of this copy is a temporary that dies with the statement, so the target
        // cannot lean on it afterwards.
        destination.CopyFrom(Texture2D(4, 4));  // an earlier copy, to be overwritten
        // Read after the earlier copy, so that a rise can only come from the copy under test.
        const std::uint64_t before = destination.ContentVersion();
        destination.CopyFrom(from);
        EXPECT_GT(destination.ContentVersion(), before);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                Color read;
                ASSERT_TRUE(destination.ReadPixel(x, y, read));
                // Integer division picks the nearest source pixel: with an 8 x 8 source, target
                // (3, 1) reads (6, 2). With a 2 x 2 source, x = 3 gives 3 × 2 / 4 = 1, so each
                // source pixel covers two columns.
                EXPECT_TRUE(ColorNear(read, pattern(x * c.sourceWidth / 4, y * c.sourceHeight / 4)))
                    << x << " " << y;
            }
        }
    }
}

// Copying an image again whose pixels the target still holds writes nothing
// new; any write to either side since the last copy makes it copy afresh.
TEST_F(RenderTextureTest, ACopyAgainReadsTheImageAsItIsNow) {
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* name;
        // Runs between the two copies. The lambdas in the table capture nothing, which is what
        // lets them convert to a plain function pointer.
        void (*between)(Texture2D& image, RenderTexture& target);
        Color expected;  // at (1, 0) after the second copy; (0, 0) stays red
    };
    const Case cases[] = {
        {"nothing changed", [](Texture2D&, RenderTexture&) {}, Color{1, 0, 0, 1}},
        {"one pixel of the image set",
         [](Texture2D& image, RenderTexture&) {
             image.SetPixel(1, 0, {0, 0, 1, 1});
         },
         Color{0, 0, 1, 1}},
        {"the image's pixels replaced",
         [](Texture2D& image, RenderTexture&) {
             std::vector<Color> colors(4, Color{0, 0, 1, 1});
             // Only the first colour, pixel (0, 0), goes back to red, because the checks expect
             // that pixel to stay red in every case.
             colors[0] = Color{1, 0, 0, 1};
             image.SetPixels(std::move(colors));
         },
         Color{0, 0, 1, 1}},
        {"the target filled", [](Texture2D&, RenderTexture& target) { target.Fill(Color::white()); },
         Color{1, 0, 0, 1}},
        {"the target released", [](Texture2D&, RenderTexture& target) { target.Release(); },
         Color{1, 0, 0, 1}},
        {"another image copied in",
         [](Texture2D&, RenderTexture& target) { target.CopyFrom(Texture2D(2, 2)); }, Color{1, 0, 0, 1}},
        {"a copy of the image changed and copied in",
         [](Texture2D& image, RenderTexture& target) {
             // The changed image starts as a copy of the original. If the target mistook one for
             // the other and skipped the second copy, blue would remain at (1, 0) instead of red.
             Texture2D changed = image;
             changed.SetPixel(1, 0, {0, 0, 1, 1});
             target.CopyFrom(changed);
         },
         Color{1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D image(2, 2);
        image.SetPixels(std::vector<Color>(4, red));
        RenderTexture target(2, 2, 0);
        target.CopyFrom(image);
        c.between(image, target);
        const std::uint64_t before = target.ContentVersion();
        target.CopyFrom(image);
        // The version has to rise even when nothing changed between the copies, so a higher
        // version does not prove that the pixels differ.
        EXPECT_GT(target.ContentVersion(), before);
        Color read;
        ASSERT_TRUE(target.ReadPixel(0, 0, read));
        EXPECT_TRUE(ColorNear(read, red));
        ASSERT_TRUE(target.ReadPixel(1, 0, read));
        EXPECT_TRUE(ColorNear(read, c.expected));
    }
}

}  // namespace
}  // namespace enginetest
