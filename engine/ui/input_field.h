#pragma once
// A one-line text field: a press focuses it (it becomes the event system's
// selection, and a press elsewhere takes the focus away), and while focused
// it takes each frame's typed characters (Input::inputString). A backspace
// deletes the last character, the return key ends the edit and drops the
// focus. It is hit through a Graphic on its object or below it, as a button.

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Selectable {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // commands
    // The text set from code, shown at once; raises no event.
    void SetTextWithoutNotify(std::string value);
    void ActivateInputField() { Select(); }

public:  // queries
    [[nodiscard]] const std::string& text() const noexcept { return content; }
    [[nodiscard]] bool isFocused() const noexcept;

public:                       // set-up
    Ref<Text> textComponent;  // shows the text
    int characterLimit = 0;   // in characters; 0 for none

public:  // listeners
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

private:
    void Type(std::string_view typed);
    void Show();

    std::string content;
};

}  // namespace engine
