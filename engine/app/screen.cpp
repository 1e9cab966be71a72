/*
 * Keeps the screen's settings in one file-wide record that the setters overwrite and the queries
 * read back, so a change shows at the next call. The setters check sizes and density before
 * storing them, which leaves the derived queries with only zero to guard against.
 */
#include "engine/app/screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// A 1080p phone held sideways, as the game is played.
constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;
constexpr float kDefaultDpi = 420;

struct ScreenState {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float dpi = kDefaultDpi;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

ScreenState state;

}  // namespace

int Screen::width() noexcept {
    return state.width;
}
int Screen::height() noexcept {
    return state.height;
}
float Screen::dpi() noexcept {
    return state.dpi;
}
ScreenOrientation Screen::orientation() noexcept {
    return state.orientation;
}

// The sides are sorted before dividing, so 1920x1080 and 1080x1920 both give about 1.78.
float Screen::aspect() noexcept {
    const int shortSide = std::min(state.width, state.height);
    if (shortSide == 0) return 0;
    return static_cast<float>(std::max(state.width, state.height)) / static_cast<float>(shortSide);
}

float Screen::diagonalInches() noexcept {
    if (state.dpi == 0) return 0;
    // At the defaults this is about 4.57 by 2.57 inches, a diagonal of about 5.2.
    const float widthInches = static_cast<float>(state.width) / state.dpi;
    const float heightInches = static_cast<float>(state.height) / state.dpi;
    return std::sqrt(widthInches * widthInches + heightInches * heightInches);
}

void Screen::SetResolution(int widthPixels, int heightPixels) {
    // Both sides are checked before either is stored, so a throw leaves the old size whole. Zero
    // is accepted.
    if (widthPixels < 0 || heightPixels < 0) {
        throw std::invalid_argument("Screen::SetResolution: negative size " + std::to_string(widthPixels) +
                                    "x" + std::to_string(heightPixels));
    }
    state.width = widthPixels;
    state.height = heightPixels;
}

void Screen::SetDpi(float dotsPerInch) {
    // NaN fails the comparison too, so it is refused with the negatives.
    if (!(dotsPerInch >= 0) || std::isinf(dotsPerInch)) {
        throw std::invalid_argument("Screen::SetDpi: " + std::to_string(dotsPerInch) +
                                    " is not a density in dots per inch");
    }
    state.dpi = dotsPerInch;
}

void Screen::SetOrientation(ScreenOrientation value) noexcept {
    state.orientation = value;
}

void Screen::ResetForTesting() noexcept {
    // A fresh record brings back the member initialisers, so a new field is reset too.
    state = ScreenState{};
}

}  // namespace engine
