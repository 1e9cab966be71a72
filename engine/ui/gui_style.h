#pragma once
// How immediate-mode controls look, as far as the game sets it: styles are
// values (copying one, as `GUIStyle style(GUI::skin().button)`, makes an
// independent style), a skin holds the styles the controls use by default and
// is changed in place (GUI::skin().button.fontSize = 14 changes every later
// button of that skin).

#include <string>
#include <string_view>
#include <utility>

#include "engine/math/color.h"
#include "engine/render/font.h"
#include "engine/render/text_mesh.h"

namespace engine {

// What a control shows. Texts convert to it, so controls take plain texts too.
struct GUIContent {
    GUIContent() = default;
    GUIContent(std::string value) : text(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    GUIContent(const char* value) : text(value) {}             // NOLINT(google-explicit-constructor)
    GUIContent(std::string_view value) : text(value) {}        // NOLINT(google-explicit-constructor)

    std::string text;
};

struct GUIStyleState {
    Color textColor = Color::white();
};

class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

public:  // derived
    static constexpr int kDefaultFontSize = 14;
    // fontSize, or the default size when 0.
    [[nodiscard]] int pixelSize() const noexcept { return fontSize > 0 ? fontSize : kDefaultFontSize; }

public:  // set-up
    std::string name;
    GUIStyleState normal;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float fixedWidth = 0;   // pixels; 0: the layout decides
    float fixedHeight = 0;  // pixels; 0: the layout decides
    bool richText = true;   // tags take no room when measured
    bool wordWrap = false;  // layout controls wrap at their width
};

class GUISkin {
public:
    GUISkin();

public:  // styles by name, in any case: "box", "button", "label", "textfield",
    // "horizontalslider", "horizontalsliderthumb", "scrollview"
    [[nodiscard]] GUIStyle* FindStyle(std::string_view styleName);
    // An unknown name logs a warning and gives a blank style of this skin.
    [[nodiscard]] GUIStyle& GetStyle(std::string_view styleName);

public:  // the styles
    GUIStyle box{"box"};
    GUIStyle button{"button"};
    GUIStyle label{"label"};
    GUIStyle textField{"textfield"};
    GUIStyle horizontalSlider{"horizontalslider"};
    GUIStyle horizontalSliderThumb{"horizontalsliderthumb"};
    GUIStyle scrollView{"scrollview"};

private:
    GUIStyle missing;
};

}  // namespace engine
