/*
 * A thin static front for immediate-mode controls, with the work done by the active frame. Each
 * control comes in two forms: the short one takes its style from the current skin and calls the
 * long one, which converts the rectangle to screen space and hands it to the frame. Results come
 * straight back from the frame, so this code keeps no control state between calls.
 */
#include "engine/ui/gui.h"

#include "engine/ui/gui_frame.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

// Reading the skin also works with no active frame, by falling back to the default skin; setting
// one goes through Active() instead.
GUISkin& GUI::skin() {
    if (GuiFrame* frame = GuiFrame::ActiveOrNone()) return frame->skin();
    return ImmediateGui::Current().defaultSkin();
}

void GUI::SetSkin(std::shared_ptr<GUISkin> value) {
    GuiFrame::Active().SetSkin(std::move(value));
}

// ---- controls ----

void GUI::Label(const Rect& position, const GUIContent& content) {
    Label(position, content, skin().label);
}

void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    frame.Show(GuiControl::Label, frame.ToScreen(position), content.text, style);
}

void GUI::Box(const Rect& position, const GUIContent& content) {
    Box(position, content, skin().box);
}

void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    frame.Show(GuiControl::Box, frame.ToScreen(position), content.text, style);
}

bool GUI::Button(const Rect& position, const GUIContent& content) {
    return Button(position, content, skin().button);
}

bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    // The frame's answer is returned as it is; labels and boxes go through Show, which has no
    // result to pass on.
    return frame.Push(GuiControl::Button, frame.ToScreen(position), content.text, style);
}

bool GUI::RepeatButton(const Rect& position, const GUIContent& content) {
    return RepeatButton(position, content, skin().button);
}

bool GUI::RepeatButton(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    // Differs from Button only in the control kind given to Push; the short form even shares the
    // skin's button style.
    return frame.Push(GuiControl::RepeatButton, frame.ToScreen(position), content.text, style);
}

std::string GUI::TextField(const Rect& position, const std::string& text) {
    return TextField(position, text, skin().textField);
}

std::string GUI::TextField(const Rect& position, const std::string& text, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    // The caller's string is const and stays as it was, so an edit reaches the caller only through
    // the returned text, which it has to store and pass in again.
    return frame.Field(frame.ToScreen(position), text, style);
}

float GUI::HorizontalSlider(const Rect& position, float value, float left, float right) {
    // The track and the thumb are styled separately, both from the current skin.
    return HorizontalSlider(position, value, left, right, skin().horizontalSlider,
                            skin().horizontalSliderThumb);
}

float GUI::HorizontalSlider(const Rect& position, float value, float left, float right,
                            const GUIStyle& slider, const GUIStyle& thumb) {
    GuiFrame& frame = GuiFrame::Active();
    // The value is taken by copy, so the caller has to keep the returned one for the slider to
    // move.
    return frame.Slider(frame.ToScreen(position), value, left, right, slider, thumb);
}

// ---- scroll views ----

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect) {
    // The rectangle goes over as given, without the ToScreen step that the controls take first.
    return GuiFrame::Active().BeginFixedScrollView(position, scrollPosition, viewRect);
}

void GUI::EndScrollView() {
    GuiFrame::Active().EndScrollView();
}

}  // namespace engine
