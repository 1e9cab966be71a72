/*
 * Checks the screen's static state: the aspect and diagonal derived from a stored resolution and
 * density, and the refusal of impossible values. The setters act on shared static state, so a
 * value set in one case stays until another call overwrites it. That is why the fixture resets the
 * application both before and after each test.
 */
#include "engine/app/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/app/application.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Application::ResetForTesting(); }
    void TearDown() override { Application::ResetForTesting(); }
};

TEST_F(ScreenTest, AspectIsTheLongSideOverTheShortSide) {
    struct Case {
        const char* name;
        int width;
        int height;
        float aspect;
    };
    // The order of the sides does not matter: 1920x1080 and 1080x1920 both expect 16/9. A zero
    // side expects 0 instead of a division by zero.
    const Case cases[] = {
        {"16:9 landscape", 1920, 1080, 16.0f / 9.0f},
        {"16:9 portrait", 1080, 1920, 16.0f / 9.0f},
        {"4:3 tablet", 2048, 1536, 4.0f / 3.0f},
        {"tall phone", 2400, 1080, 2400.0f / 1080.0f},
        {"square", 1000, 1000, 1.0f},
        {"a zero side", 0, 1080, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetResolution(c.width, c.height);
        EXPECT_FLOAT_EQ(Screen::aspect(), c.aspect);
    }
}

TEST_F(ScreenTest, DiagonalInInchesFollowsTheDensity) {
    struct Case {
        const char* name;
        int width;
        int height;
        float dpi;
        float inches;  // worked out by hand: hypot(width, height) / dpi
    };
    // hypot(1920, 1080) is about 2202.9, and divided by 420 it gives 5.245 inches. A density of 0
    // expects 0, not an infinite size.
    const Case cases[] = {
        {"default phone", 1920, 1080, 420, 5.2450f},
        {"tablet at 170 dpi", 800, 1280, 170, 8.8790f},
        {"density unknown", 1920, 1080, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetResolution(c.width, c.height);
        Screen::SetDpi(c.dpi);
        EXPECT_NEAR(Screen::diagonalInches(), c.inches, 1e-3f);
    }
}

TEST_F(ScreenTest, ImpossibleValuesThrowAndChangeNothing) {
    Screen::SetResolution(1280, 720);
    Screen::SetDpi(300);
    EXPECT_THROW(Screen::SetResolution(-1, 720), std::invalid_argument);
    EXPECT_THROW(Screen::SetResolution(1280, -720), std::invalid_argument);
    EXPECT_THROW(Screen::SetDpi(-1), std::invalid_argument);
    // NaN compares false with every number, so a plain "less than zero" check would let it
    // through.
    EXPECT_THROW(Screen::SetDpi(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(Screen::SetDpi(std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::dpi(), 300.0f);
}

}  // namespace
}  // namespace engine
