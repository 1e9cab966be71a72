#pragma once
// Immediate-mode controls placed by a simple one-pass flow (gui.h holds the
// presses and the pass rules). A component's pass starts with a vertical group
// covering the screen.
//   vertical group    controls stack downwards, each as wide as the group
//                     (or its style's fixedWidth);
//   horizontal group  controls run rightwards, each as wide as its text:
//                     the longest line × ceil(size / 2) + 12 pixels (or its
//                     fixedWidth);
//   height            the style's fixedHeight, or lines × (size + 6) pixels,
//                     size being the style's font size (14 when 0); with
//                     wordWrap the text wraps at the control's width less 12.
// There are no margins or gaps. A nested group starts at the flow's cursor
// and takes the rest of the parent along the parent's direction; when it ends,
// the parent moves on by what the group used. Space moves the cursor along the
// group's direction; FlexibleSpace takes no room (a one-pass flow cannot know
// what is left). An area is a vertical group at a fixed rectangle, outside
// the flow. A scroll view takes the rest of the parent, lays its content out
// as a vertical group moved by the scroll position, and records its content's
// size when it ends; the position is kept within the content known from the
// previous pass.

#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/gui_style.h"

namespace engine {

class GUILayout {
public:  // controls
    static void Label(const GUIContent& content);
    static void Label(const GUIContent& content, const GUIStyle& style);
    static void Box(const GUIContent& content);
    static void Box(const GUIContent& content, const GUIStyle& style);
    [[nodiscard]] static bool Button(const GUIContent& content);
    [[nodiscard]] static bool Button(const GUIContent& content, const GUIStyle& style);
    [[nodiscard]] static bool RepeatButton(const GUIContent& content);
    [[nodiscard]] static bool RepeatButton(const GUIContent& content, const GUIStyle& style);
    [[nodiscard]] static std::string TextField(const std::string& text);
    [[nodiscard]] static std::string TextField(const std::string& text, const GUIStyle& style);

public:  // the flow
    static void Space(float pixels);
    static void FlexibleSpace();
    static void BeginArea(const Rect& screenRect);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical();
    static void EndVertical();
    [[nodiscard]] static Vector2 BeginScrollView(Vector2 scrollPosition);
    static void EndScrollView();

    GUILayout() = delete;
};

}  // namespace engine
