/*
 * Sets the default skin's few non-blank values and finds its styles by name, ignoring case.
 */
#include "engine/ui/gui_style.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace engine {

GUISkin::GUISkin() {
    box.alignment = TextAnchor::UpperCenter;
    button.alignment = TextAnchor::MiddleCenter;
    // The thumb's width is what the slider's value runs along (gui.h).
    horizontalSlider.fixedHeight = 12;
    horizontalSliderThumb.fixedWidth = 10;
    horizontalSliderThumb.fixedHeight = 12;
}

GUIStyle* GUISkin::FindStyle(std::string_view styleName) {
    for (GUIStyle* style :
         {&box, &button, &label, &textField, &horizontalSlider, &horizontalSliderThumb, &scrollView}) {
        if (EqualsIgnoreCase(style->name, styleName)) return style;
    }
    return nullptr;
}

GUIStyle& GUISkin::GetStyle(std::string_view styleName) {
    if (GUIStyle* found = FindStyle(styleName)) return *found;
    LogWarning("Unable to find style '" + std::string(styleName) + "' in skin");
    // All unknown names share this one object. Resetting it gives each lookup a blank style, and
    // also wipes changes made through a reference returned earlier.
    missing = GUIStyle();
    return missing;
}

}  // namespace engine
