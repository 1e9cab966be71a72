#pragma once
// The immediate-mode GUI calls at fixed rectangles (GUI space: pixels from the
// screen's top-left corner, y down). Valid only inside DrawImmediateGui; a
// call elsewhere throws std::logic_error. Each call records what it laid out
// in the frame log (gui_record.h, immediate_gui.h).
//
// Presses: a pointer press (a touch that began in this frame, the mouse's
// primary button going down, or ImmediateGuiTester::ClickAt) belongs to the
// first enabled control in the pass whose rectangle, clipped by its scroll
// views and areas, holds the press point (labels and boxes take none).
//   Button        true in the pass of the press frame, and for a tester's
//                 ClickButton with its text;
//   RepeatButton  true in every pass while its pointer is held inside it;
//   TextField     the text as edited by ImmediateGuiTester::EditTextField;
//                 a press on it is taken but types nothing;
//   HorizontalSlider  while its pointer is held the value follows it: the
//                 thumb's centre under the pointer, the thumb sliding over
//                 the rectangle's width less its own (thumb.fixedWidth);
//                 the result always lies between left and right.
// While `enabled` is false controls are recorded as disabled and take
// nothing. Before each component's DrawImmediateGui the state below is put
// back: colours white, enabled true, the engine's default skin, and `depth`
// the value this component left last pass (0 at first). Lower depths are in
// front: they are drawn first in the next pass, and so meet presses first.

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/gui_style.h"

namespace engine {

class GUI {
public:  // state of the pass
    static inline Color color = Color::white();
    static inline Color backgroundColor = Color::white();
    static inline Color contentColor = Color::white();
    static inline bool enabled = true;
    static inline int depth = 0;
    // The skin in use; outside a pass, the running engine's default skin.
    [[nodiscard]] static GUISkin& skin();
    // For the rest of this component's pass; none puts the default back.
    static void SetSkin(std::shared_ptr<GUISkin> value);

public:  // controls
    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& position, const GUIContent& content);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    [[nodiscard]] static bool Button(const Rect& position, const GUIContent& content);
    [[nodiscard]] static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    [[nodiscard]] static bool RepeatButton(const Rect& position, const GUIContent& content);
    [[nodiscard]] static bool RepeatButton(const Rect& position, const GUIContent& content,
                                           const GUIStyle& style);
    [[nodiscard]] static std::string TextField(const Rect& position, const std::string& text);
    [[nodiscard]] static std::string TextField(const Rect& position, const std::string& text,
                                               const GUIStyle& style);
    [[nodiscard]] static float HorizontalSlider(const Rect& position, float value, float left, float right);
    [[nodiscard]] static float HorizontalSlider(const Rect& position, float value, float left, float right,
                                                const GUIStyle& slider, const GUIStyle& thumb);

public:  // scroll views
    // Controls inside are placed in the view's own rectangle, shifted by the
    // scroll position, and hit only where the view shows them. The position
    // is kept within the view.
    [[nodiscard]] static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition,
                                                 const Rect& viewRect);
    static void EndScrollView();

    GUI() = delete;
};

}  // namespace engine
