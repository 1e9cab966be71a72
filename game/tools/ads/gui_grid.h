#pragma once
// The ads sample's screen grid: 9 columns and 7 rows, positions given as
// cells (column first). Not the debug screens' grid (game/tools/gui_grid.h):
// the sample keeps its own, as a game using the ads library would. Valid only
// inside a component's DrawImmediateGui, like the GUI calls it makes.

#include <string>

#include "engine/math/rect.h"

namespace Vexmo::Ads::Example {

class GUIGrid {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 7;

public:  // cell size in whole pixels: computed at first use and by Calculate
    [[nodiscard]] static int cellWidth();
    [[nodiscard]] static int cellHeight();
    static void Calculate();

public:  // controls
    [[nodiscard]] static bool Button(int column, int row, const std::string& label);
    [[nodiscard]] static bool Button(int column, int row, int width, int height, const std::string& label);
    [[nodiscard]] static bool RepeatButton(int column, int row, const std::string& label);
    static void Box(int column, int row, const std::string& label);
    static void Box(int column, int row, int width, int height, const std::string& label);
    [[nodiscard]] static std::string TextField(int column, int row, const std::string& text);

    [[nodiscard]] static engine::Rect CellRect(int column, int row, int width = 1, int height = 1);
    static void ResetForTesting() noexcept { calculated = false; }

    GUIGrid() = delete;

private:
    static inline bool calculated = false;
    static inline int cellWidthPixels = 0;
    static inline int cellHeightPixels = 0;
};

}  // namespace Vexmo::Ads::Example
