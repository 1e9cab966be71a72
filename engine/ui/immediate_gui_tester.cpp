/*
 * Forwards test input to the queues of the GUI state and reads back the records of the last
 * finished pass. Injecting only stores a request, so a test must let a GUI pass run before it
 * looks for the effect in FrameLog(), Texts() or Find().
 */
#include "engine/ui/immediate_gui_tester.h"

#include "engine/app/screen.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

void ImmediateGuiTester::ClickButton(std::string text) {
    ImmediateGui::Current().QueueButtonClick(std::move(text));
}

// One press is kept: a second call before the pass replaces the first.
void ImmediateGuiTester::ClickAt(Vector2 guiPoint) {
    ImmediateGui::Current().QueuePress(guiPoint);
}

void ImmediateGuiTester::EditTextField(std::string currentText, std::string newText) {
    ImmediateGui::Current().QueueTextEdit(std::move(currentText), std::move(newText));
}

const std::vector<GuiRecord>& ImmediateGuiTester::FrameLog() {
    return ImmediateGui::Current().FrameLog();
}

std::vector<std::string> ImmediateGuiTester::Texts() {
    std::vector<std::string> texts;
    for (const GuiRecord& record : FrameLog()) {
        const bool hasText = record.kind != GuiControl::HorizontalSlider && record.kind != GuiControl::Area &&
                             record.kind != GuiControl::ScrollView;
        if (hasText) texts.push_back(record.text);
    }
    return texts;
}

// Records of every kind are compared. The result points into the frame log, so it must not be kept
// past the next pass.
const GuiRecord* ImmediateGuiTester::Find(std::string_view text) {
    for (const GuiRecord& record : FrameLog()) {
        if (record.text == text) return &record;
    }
    return nullptr;
}

// Flips y back to screen space: on a screen 600 pixels high, a centre at GUI y 100 gives 500.
Vector2 ImmediateGuiTester::ScreenPointOf(const Rect& guiRect) {
    const Vector2 centre = guiRect.center();
    return {centre.x, static_cast<float>(Screen::height()) - centre.y};
}

}  // namespace engine
