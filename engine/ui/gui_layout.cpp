/*
 * Places each control in the current flow and hands it to the running GuiFrame. Overloads without
 * a style take one from the skin in use, then call the styled form, which gets a slot from
 * PlaceLayout before it records the control or tests it for presses. The group calls pass straight
 * through and must nest: each End has to match the innermost open group, or the frame throws.
 */
#include "engine/ui/gui_layout.h"

#include "engine/ui/gui.h"
#include "engine/ui/gui_frame.h"

namespace engine {

// ---- controls ----

void GUILayout::Label(const GUIContent& content) {
    Label(content, GUI::skin().label);
}

void GUILayout::Label(const GUIContent& content, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    frame.Show(GuiControl::Label, frame.PlaceLayout(content.text, style), content.text, style);
}

void GUILayout::Box(const GUIContent& content) {
    Box(content, GUI::skin().box);
}

void GUILayout::Box(const GUIContent& content, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    frame.Show(GuiControl::Box, frame.PlaceLayout(content.text, style), content.text, style);
}

bool GUILayout::Button(const GUIContent& content) {
    return Button(content, GUI::skin().button);
}

bool GUILayout::Button(const GUIContent& content, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    return frame.Push(GuiControl::Button, frame.PlaceLayout(content.text, style), content.text, style);
}

bool GUILayout::RepeatButton(const GUIContent& content) {
    return RepeatButton(content, GUI::skin().button);
}

bool GUILayout::RepeatButton(const GUIContent& content, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    return frame.Push(GuiControl::RepeatButton, frame.PlaceLayout(content.text, style), content.text, style);
}

std::string GUILayout::TextField(const std::string& text) {
    return TextField(text, GUI::skin().textField);
}

std::string GUILayout::TextField(const std::string& text, const GUIStyle& style) {
    GuiFrame& frame = GuiFrame::Active();
    // The slot is measured from the text passed in, so an edit changes the field's size only once
    // the caller passes the new text back.
    return frame.Field(frame.PlaceLayout(text, style), text, style);
}

// ---- the flow ----

void GUILayout::Space(float pixels) {
    GuiFrame::Active().Space(pixels);
}

// Fetches the pass only so that a call outside one throws, as its neighbours do; the cursor stays
// put.
void GUILayout::FlexibleSpace() {
    (void)GuiFrame::Active();
}

void GUILayout::BeginArea(const Rect& screenRect) {
    GuiFrame::Active().BeginArea(screenRect);
}

void GUILayout::EndArea() {
    GuiFrame::Active().EndArea();
}

void GUILayout::BeginHorizontal() {
    GuiFrame::Active().BeginGroup(true);
}

void GUILayout::EndHorizontal() {
    GuiFrame::Active().EndGroup(true);
}

void GUILayout::BeginVertical() {
    GuiFrame::Active().BeginGroup(false);
}

void GUILayout::EndVertical() {
    GuiFrame::Active().EndGroup(false);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition) {
    // The caller must keep the returned position and pass it in again next time, since the frame
    // stores only the content's size.
    return GuiFrame::Active().BeginLayoutScrollView(scrollPosition);
}

void GUILayout::EndScrollView() {
    GuiFrame::Active().EndScrollView();
}

}  // namespace engine
