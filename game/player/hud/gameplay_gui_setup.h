#pragma once
// A development tool that switches the HUD between stored layouts: each
// layout puts the numbered HUD elements at stored world positions and may
// name one of this component's operations to run after it is loaded (the
// reload button's two forms). Nothing in the game calls it; a development
// menu does.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "game/player/hud/gui_element_settings.h"

class GameGUI;
class GameGUIButton;
class UIVerticalLimiter;

class GameplayGUISetup final : public engine::Component {
public:
    struct GUISettings {
        int no = 0;
        std::string methodToRun;  // an operation of this component, or empty
        bool debugInverted = false;
        std::vector<GUIElementSettings> guiElements;  // by HUD element number
    };

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // layouts; a number outside the list changes nothing
    void Load();
    void Load(int settingNo);
    // The next layout, from the last back to the first, then its operation.
    void LoadNext();
    void SaveCurrent();
    // Records where every HUD element stands as layout settingNo.
    void SaveCurrent(int settingNo);
    [[nodiscard]] int GetGUINo() const;
    void Rebind();  // keeps a copy of every layout's flag and places

public:  // the reload button's two forms
    // Out of the aiming touch reader's layers, with a wide press area.
    void HideBulletAmount();
    // On the layer the touch reader presses while the finger goes on aiming.
    void ShowBulletAmount();

public:  // set up with the scene object
    engine::Ref<GameGUI> gameGUI;
    int no = 0;  // the current layout
    engine::Ref<UIVerticalLimiter> uiVertical;
    std::vector<GUISettings> settingsGUI;
    engine::Ref<GameGUIButton> reloadButton;
    std::vector<GUISettings> backup;
    engine::Ref<engine::BoxCollider2D> col2d;  // the reload button's

    static inline bool inverted = false;  // the loaded layout's debug flag
    static void ResetForTesting() noexcept { inverted = false; }

private:
    [[nodiscard]] bool HasLayout(int settingNo) const noexcept;
    void SetReloadButton(int layer, engine::Vector2 offset, engine::Vector2 size);
};
