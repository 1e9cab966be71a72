#pragma once
// One entry of the immediate-mode frame log: a control as one GUI pass laid
// it out. Rectangles are in GUI space: screen pixels from the top-left
// corner, y down (a screen point (x, y) is GUI point (x, height − y)).

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/gui_style.h"

namespace engine {

enum class GuiControl { Label, Button, RepeatButton, Box, TextField, HorizontalSlider, Area, ScrollView };

struct GuiRecord {
    GuiControl kind = GuiControl::Label;
    std::string text;  // as given; a text field's text as returned
    Rect rect;         // GUI space, after areas and scroll offsets
    GUIStyle style;    // as it was at the call
    Color color;       // GUI::color, backgroundColor and contentColor at the call
    Color backgroundColor;
    Color contentColor;
    bool enabled = true;  // GUI::enabled at the call
    int depth = 0;        // the drawing component's depth in this pass
    // The call answered a press: a button returned true, a text field was
    // edited, a slider was moved by its pointer.
    bool activated = false;
    float value = 0;         // a slider's value as returned
    Vector2 scrollPosition;  // a scroll view's position as returned
    Vector2 contentSize;     // a scroll view's content, known at its end
    Ref<Component> owner;    // the component whose DrawImmediateGui made it
};

}  // namespace engine
