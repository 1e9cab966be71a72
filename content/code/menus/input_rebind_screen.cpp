#include "content/code/menus/input_rebind_screen.h"

#include <string>

#include "content/code/menus/menu_parts.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/widgets/basic_button.h"

namespace content {
namespace {

constexpr float kInFront = -1;  // nearer the menu camera than the panels, so it takes their touches
constexpr float kRowStep = 0.6f;
constexpr float kTopRow = 2.4f;
constexpr float kKeysX = -2.5f;  // the actions' column; the axes' lies opposite
constexpr float kButtonOffset = 1.4f;
constexpr float kButtonSide = 0.5f;
constexpr float kButtonZ = -0.05f;  // the buttons lie before the window's back, which takes the rest
constexpr int kKeyRows = 9;         // the actions come first in the window's rows
const engine::Vector2 kWindowBox{12, 8};

BasicButton& WindowButton(engine::Transform& parent, const std::string& name, engine::Vector3 at,
                          InputRebindWindow& window, const char* method) {
    return menu_parts::TouchButton<BasicButton>(parent, name, at, {kButtonSide, kButtonSide}, window, method);
}

}  // namespace

InputRebindWindow& BuildInputRebindWindow(engine::Transform& panels) {
    engine::GameObject& object = menu_parts::Node(panels, "InputRebindWindow", {0, 0, kInFront});
    object.SetActive(false);
    // The window's back takes every touch the rows and buttons do not.
    object.SetLayer(TouchScreenVal::kPressedLayer);
    menu_parts::Sprite(object);
    object.AddComponent<engine::BoxCollider2D>().size = kWindowBox;
    auto& window = object.AddComponent<InputRebindWindow>();
    engine::Transform& at = object.transform();

    int index = 0;
    for (const InputRebindWindow::RebindRow& row : InputRebindWindow::kRebindRows) {
        const bool key = index < kKeyRows;
        const float x = key ? kKeysX : -kKeysX;
        const float y = kTopRow - kRowStep * static_cast<float>(key ? index : index - kKeyRows);
        window.*row.label =
            engine::Ref<StringLabel>(menu_parts::Text(at, std::string(row.method) + "Label", {x, y, 0}));
        WindowButton(at, row.method, {x + kButtonOffset, y, kButtonZ}, window, row.method);
        ++index;
    }
    WindowButton(at, "ResetToDefault", {-kKeysX, -1.2f, kButtonZ}, window, "ResetToDefault");
    WindowButton(at, "DetectDevices", {-kKeysX, -1.8f, kButtonZ}, window, "DetectDevices");
    WindowButton(at, "CloseRebind", {-kKeysX + kButtonOffset, kTopRow + kRowStep, kButtonZ}, window, "Close");

    engine::GameObject& overlay = menu_parts::Node(at, "PressingKey", {0, 0, -0.1f});
    menu_parts::Sprite(overlay);
    overlay.SetActive(false);
    window.pressingKeyOverlay = engine::Ref<engine::GameObject>(overlay);
    // Written by the window itself, not a translated label.
    window.infoText = engine::Ref<engine::TextMesh>(
        menu_parts::Node(overlay.transform(), "Info", {0, 0, -0.01f}).AddComponent<engine::TextMesh>());
    engine::GameObject& invalid = menu_parts::Node(at, "InvalidButton", {0, -0.6f, -0.1f});
    menu_parts::Sprite(invalid);
    invalid.SetActive(false);
    window.invalidButton = engine::Ref<engine::GameObject>(invalid);
    return window;
}

}  // namespace content
