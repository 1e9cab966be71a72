#pragma once
// The layout grid of the immediate-mode debug screens: the screen split into
// 9 columns and 10 rows, positions given as cells (column first). Valid only
// inside a component's DrawImmediateGui, like the GUI calls it makes.

#include <string>

#include "engine/math/rect.h"
#include "engine/ui/gui_style.h"

class GUIGrid {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 10;

public:  // controls
    // One cell, in the default skin's button style; true on the press frame.
    [[nodiscard]] static bool Button(int column, int row, const std::string& label);
    // width × height cells, in the current style.
    [[nodiscard]] static bool Button(int column, int row, int width, int height, const std::string& label);
    // True in every pass while held.
    [[nodiscard]] static bool RepeatButton(int column, int row, const std::string& label);
    static void Box(int column, int row, const std::string& label);
    static void Box(int column, int row, int width, int height, const std::string& label);
    [[nodiscard]] static std::string TextField(int column, int row, const std::string& text);
    // widthPixels wide and a third of a cell high; the value is written under its middle.
    [[nodiscard]] static float HorizontalSlider(float value, int column, int row, float widthPixels,
                                                float min, float max);
    // As above, with "label:  value" in LabelStyle above its middle.
    [[nodiscard]] static float HorizontalSlider(float value, int column, int row, float widthPixels,
                                                const std::string& label, float min, float max);

public:  // styles
    [[nodiscard]] static engine::GUIStyle& GetLabelStyle();
    // A new style: font size 30, black text.
    [[nodiscard]] static engine::GUIStyle LabelStyle();

public:  // geometry, in whole pixels, fixed at first use
    [[nodiscard]] static int cellWidth();
    [[nodiscard]] static int cellHeight();
    [[nodiscard]] static engine::Rect CellRect(int column, int row, int width = 1, int height = 1);

    static void ResetForTesting();

    GUIGrid() = delete;

private:
    static void EnsureInitialized();
    [[nodiscard]] static float Slider(float value, int column, int row, float widthPixels, float min,
                                      float max);

    static inline bool initialized = false;
    static inline int cellWidthPixels = 0;
    static inline int cellHeightPixels = 0;
};
