/*
 * Turns cell positions into pixel rectangles for the immediate-mode GUI calls. The cell size is
 * worked out from the screen at first use and then kept, so a later change of screen size has no
 * effect until Calculate runs again.
 */
#include "game/tools/ads/gui_grid.h"

#include "engine/app/screen.h"
#include "engine/ui/gui.h"
#include "game/core/static_reset.h"

namespace Vexmo::Ads::Example {

namespace {

// Clearing the flag is enough: the old sizes are computed again before a getter returns them.
const StaticReset kReset{"Ads.Example.GUIGrid", &GUIGrid::ResetForTesting};

}  // namespace

void GUIGrid::Calculate() {
    // Integer division drops the remainder: a screen 1000 pixels wide gives cells of 111, so nine
    // columns cover 999 pixels and one is left over at the right.
    cellWidthPixels = engine::Screen::width() / kColumns;
    cellHeightPixels = engine::Screen::height() / kRows;
    calculated = true;
}

int GUIGrid::cellWidth() {
    if (!calculated) Calculate();
    return cellWidthPixels;
}

int GUIGrid::cellHeight() {
    if (!calculated) Calculate();
    return cellHeightPixels;
}

engine::Rect GUIGrid::CellRect(int column, int row, int width, int height) {
    const int w = cellWidth();
    const int h = cellHeight();
    return {static_cast<float>(column * w), static_cast<float>(row * h), static_cast<float>(width * w),
            static_cast<float>(height * h)};
}

bool GUIGrid::Button(int column, int row, const std::string& label) {
    return engine::GUI::Button(CellRect(column, row), label);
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

}  // namespace Vexmo::Ads::Example
