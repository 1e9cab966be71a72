#pragma once
// The language switch of the menu: it toggles the game between English and
// the device's language, so its caption always names the language the next
// press leads to, in English. On an English device there is nothing to
// switch to and the button is off.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"

class BasicButton;

class LangPopup final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:             // commands
    void Switch();  // bound to the switch button
    void ButtonEnable(bool enable);

public:  // queries
    [[nodiscard]] static std::string langText();

public:  // scene references
    engine::Ref<engine::GameObject> Button;
    engine::Ref<engine::TextMesh> textButton;
    engine::Ref<BasicButton> PB;  // the button of Button, found when active
};
