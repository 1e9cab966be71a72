#pragma once
// Drives and reads the immediate-mode GUI from tests. Every call adds the GUI
// pass to the running engine if it is not there yet (immediate_gui.h).
// Injections are taken by the next pass only; one that no control takes is
// logged as a warning and dropped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/gui_record.h"

namespace engine {

class ImmediateGuiTester {
public:  // injections for the next pass
    // The first enabled Button or RepeatButton of the pass with exactly this
    // text returns true ("\n" included); disabled ones are passed over.
    static void ClickButton(std::string text);
    // A press at a GUI point (origin top-left), held for that one pass.
    static void ClickAt(Vector2 guiPoint);
    // The first enabled TextField of the pass that shows `currentText` returns `newText`.
    static void EditTextField(std::string currentText, std::string newText);

public:  // the last pass
    [[nodiscard]] static const std::vector<GuiRecord>& FrameLog();
    // The texts of the labels, boxes, buttons and text fields, in call order.
    [[nodiscard]] static std::vector<std::string> Texts();
    // The first record with this text, or none.
    [[nodiscard]] static const GuiRecord* Find(std::string_view text);
    // The screen pixel (origin bottom-left) at the centre of a GUI rectangle:
    // where InputInjector touches a recorded control.
    [[nodiscard]] static Vector2 ScreenPointOf(const Rect& guiRect);

    ImmediateGuiTester() = delete;
};

}  // namespace engine
