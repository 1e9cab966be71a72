/*
 * Draws immediate-mode controls at positions given in grid cells. The first call that needs a size
 * measures the screen, caches the size of one cell in static fields and restyles the skin's
 * button; later calls reuse those values until a reset. Buttons, boxes and text fields turn cells
 * into pixels through CellRect, while the two public sliders share Slider and then place their own
 * text from the cached sizes.
 */
#include "game/tools/gui_grid.h"

#include <string>

#include "engine/app/screen.h"
#include "engine/math/color.h"
#include "engine/ui/gui.h"
#include "game/core/static_reset.h"

namespace {

constexpr int kButtonFontSize = 14;
constexpr int kLabelFontSize = 30;

std::string ValueText(float value) {
    std::string text = std::to_string(value);
    // Trim the fixed six decimals to what the value needs ("0.5", "3").
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The zeros stop at the dot, so whole digits survive: 10 becomes "10.000000", then "10.", then
    // "10", and 0 ends as "0".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void GUIGrid::EnsureInitialized() {
    if (initialized) return;
    // Whole-number division drops the remainder: a width of 1920 gives cells of 213 pixels, so
    // nine columns cover 1917 and 3 pixels stay free at the right.
    cellWidthPixels = engine::Screen::width() / kColumns;
    cellHeightPixels = engine::Screen::height() / kRows;
    // The skin in use at first use keeps these for every later button of it.
    engine::GUIStyle& button = engine::GUI::skin().button;
    button.fontSize = kButtonFontSize;
    button.normal.textColor = engine::Color::white();
    initialized = true;
}

int GUIGrid::cellWidth() {
    EnsureInitialized();
    return cellWidthPixels;
}

int GUIGrid::cellHeight() {
    EnsureInitialized();
    return cellHeightPixels;
}

engine::Rect GUIGrid::CellRect(int column, int row, int width, int height) {
    EnsureInitialized();
    return {static_cast<float>(column * cellWidthPixels), static_cast<float>(row * cellHeightPixels),
            static_cast<float>(width * cellWidthPixels), static_cast<float>(height * cellHeightPixels)};
}

bool GUIGrid::Button(int column, int row, const std::string& label) {
    return engine::GUI::Button(CellRect(column, row), label, GetLabelStyle());
}

bool GUIGrid::Button(int column, int row, int width, int height, const std::string& label) {
    return engine::GUI::Button(CellRect(column, row, width, height), label);
}

bool GUIGrid::RepeatButton(int column, int row, const std::string& label) {
    return engine::GUI::RepeatButton(CellRect(column, row), label);
}

void GUIGrid::Box(int column, int row, const std::string& label) {
    engine::GUI::Box(CellRect(column, row), label);
}

void GUIGrid::Box(int column, int row, int width, int height, const std::string& label) {
    engine::GUI::Box(CellRect(column, row, width, height), label);
}

std::string GUIGrid::TextField(int column, int row, const std::string& text) {
    return engine::GUI::TextField(CellRect(column, row), text);
}

float GUIGrid::Slider(float value, int column, int row, float widthPixels, float min, float max) {
    // Needed here because the area below reads the cached sizes directly and not through CellRect.
    EnsureInitialized();
    // The fixed sizes go on local styles built from the skin's, so the skin's own slider fields
    // are not assigned.
    engine::GUIStyle slider(engine::GUI::skin().horizontalSlider);
    engine::GUIStyle thumb(engine::GUI::skin().horizontalSliderThumb);
    slider.fixedHeight = static_cast<float>(engine::Screen::height() / 20);
    thumb.fixedHeight = slider.fixedHeight;
    thumb.fixedWidth = static_cast<float>(engine::Screen::width() / 25);
    const engine::Rect area{static_cast<float>(column * cellWidthPixels),
                            static_cast<float>(row * cellHeightPixels), widthPixels,
                            static_cast<float>(cellHeightPixels / 3)};
    return engine::GUI::HorizontalSlider(area, value, min, max, slider, thumb);
}

float GUIGrid::HorizontalSlider(float value, int column, int row, float widthPixels, float min, float max) {
    // Slider has to run first: it fills the cached cell sizes that the label position uses, and
    // its result is the value to show.
    const float result = Slider(value, column, row, widthPixels, min, max);
    // The label's left edge sits at half the slider's width, cut to a whole pixel: column 2 with
    // 213-pixel cells and a width of 301 gives 426 + 150 = 576.
    const float x =
        static_cast<float>(column * cellWidthPixels) + static_cast<float>(static_cast<int>(widthPixels) / 2);
    // Half a cell below the row's top clears the slider, which is a third of a cell high: in row 3
    // with 108-pixel cells the text box starts at 378 and the slider ends at 360.
    const float y = static_cast<float>(row * cellHeightPixels + cellHeightPixels / 2);
    engine::GUI::Label({x, y, widthPixels, static_cast<float>(cellHeightPixels)}, ValueText(result));
    return result;
}

float GUIGrid::HorizontalSlider(float value, int column, int row, float widthPixels, const std::string& label,
                                float min, float max) {
    const float result = Slider(value, column, row, widthPixels, min, max);
    const float x =
        static_cast<float>(column * cellWidthPixels) + static_cast<float>(static_cast<int>(widthPixels) / 2);
    // Here the text box starts half a cell above the row's top, at 270 in the same example.
    const float y = static_cast<float>(row * cellHeightPixels - cellHeightPixels / 2);
    engine::GUI::Label({x, y, widthPixels, static_cast<float>(cellHeightPixels)},
                       label + ":  " + ValueText(result), LabelStyle());
    return result;
}

engine::GUIStyle& GUIGrid::GetLabelStyle() {
    EnsureInitialized();
    // A reference to the current skin's button style, so a change made through it alters the skin
    // itself.
    return engine::GUI::skin().button;
}

engine::GUIStyle GUIGrid::LabelStyle() {
    engine::GUIStyle style;
    style.fontSize = kLabelFontSize;
    style.normal.textColor = engine::Color::black();
    return style;
}

void GUIGrid::ResetForTesting() {
    // Clearing the flag makes the next use measure the screen and style the button again.
    initialized = false;
    cellWidthPixels = 0;
    cellHeightPixels = 0;
}

static const StaticReset kReset{"GUIGrid", &GUIGrid::ResetForTesting};
