#pragma once
// The handle popups and pages hold on a button: its label, its look and
// switching it on or off. The background is greyed on its own material, not
// through a property block.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

class BasicButton;
class StringData;
class StringLabel;

class Button final : public engine::Component {
public:
    enum class ButtonType { Normal = 0, Video = 1, Share = 2, Green = 3, FB = 4, Twitter = 5 };

public:                           // engine callbacks
    void OnActivated() override;  // resets the driven button

public:  // label
    void ClearText();
    void SetButtonTextData(const StringData& data);
    void SetButtonText(std::string_view text);  // already localised
    void UpdateButtonTextId(std::string_view id);

public:  // on and off; the "Selection" forms keep the button focusable
    void DisableWithSelection();
    void ActivateWithSelection();
    void Deactivate();
    void Activate();
    void DeactivateWithAnim();
    void DeactivateAllWithAnim();
    void ActivateWithAnim();

public:  // set up with the scene object
    engine::Ref<StringLabel> btnText;
    engine::Ref<engine::SpriteRenderer> bg;
    ButtonType type = ButtonType::Normal;
    engine::Ref<BasicButton> script;

private:
    void SetBackgroundGray(float factor);
};
