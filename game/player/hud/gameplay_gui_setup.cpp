/*
 * Copies positions between stored layouts and the live HUD elements, matching them by index: Load
 * writes them out and SaveCurrent reads them back. LoadNext advances the index, loads that layout
 * and then calls its method by name, so such a method has to be registered in DeclareMethods. The
 * inverted flag is static, shared by all instances, and keeps the value of the layout loaded last.
 */
#include "game/player/hud/gameplay_gui_setup.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "game/core/static_reset.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/game_gui_button.h"
#include "game/ui/widgets/ui_vertical_limiter.h"

namespace {
const StaticReset kReset{"GameplayGUISetup", &GameplayGUISetup::ResetForTesting};

// The touch reader that aims tests layer 12 and not layer 5.
constexpr int kHiddenLayer = 5;
constexpr int kPressWhileAimingLayer = 12;
}  // namespace

void GameplayGUISetup::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("HideBulletAmount", &GameplayGUISetup::HideBulletAmount);
    table.Add("ShowBulletAmount", &GameplayGUISetup::ShowBulletAmount);
}

// With three layouts, 0 to 2 pass while -1 and 3 fail. Callers rely on this before indexing the
// list.
bool GameplayGUISetup::HasLayout(int settingNo) const noexcept {
    return settingNo >= 0 && static_cast<size_t>(settingNo) < settingsGUI.size();
}

void GameplayGUISetup::Load() {
    Load(no);
}

void GameplayGUISetup::Load(int settingNo) {
    if (!HasLayout(settingNo)) return;
    const GUISettings& layout = settingsGUI[static_cast<size_t>(settingNo)];
    if (GameGUI* hud = gameGUI.Get()) {
        // The two lists may differ in length. With 8 stored places and 10 elements, the first 8
        // move and the last 2 stay where they are.
        const size_t count = std::min(layout.guiElements.size(), hud->elements.size());
        for (size_t i = 0; i < count; ++i) {
            if (GUIElement* element = hud->elements[i].Get())
                element->transform().SetPosition(layout.guiElements[i].worldPos);
        }
    }
    inverted = layout.debugInverted;
    // Runs after the elements have moved, so that the limiter works from their new positions.
    if (UIVerticalLimiter* limiter = uiVertical.Get()) limiter->AdjustYPosition();
}

void GameplayGUISetup::LoadNext() {
    if (settingsGUI.empty()) return;
    // The empty test above also prevents a remainder by zero. With three layouts, 2 becomes (2 +
    // 1) % 3 = 0.
    no = (no + 1) % static_cast<int>(settingsGUI.size());
    Load(no);
    const std::string& method = settingsGUI[static_cast<size_t>(no)].methodToRun;
    if (!method.empty()) CallMethod(method);
}

void GameplayGUISetup::SaveCurrent() {
    SaveCurrent(no);
}

void GameplayGUISetup::SaveCurrent(int settingNo) {
    std::vector<GUIElementSettings> places;
    if (const GameGUI* hud = gameGUI.Get()) {
        for (const auto& ref : hud->elements) {
            GUIElementSettings place;
            if (const GUIElement* element = ref.Get()) place.worldPos = element->transform().position();
            // An absent element still adds a default entry, which keeps later places at their own
            // element numbers.
            places.push_back(place);
        }
    }
    if (HasLayout(settingNo)) settingsGUI[static_cast<size_t>(settingNo)].guiElements = std::move(places);
}

int GameplayGUISetup::GetGUINo() const {
    // Returns the number stored in the layout, which need not equal its index, or 0 when the index
    // is out of range.
    return HasLayout(no) ? settingsGUI[static_cast<size_t>(no)].no : 0;
}

void GameplayGUISetup::Rebind() {
    backup.clear();
    for (const GUISettings& layout : settingsGUI) {
        // The layout's number and method name are not copied, so a backup entry cannot stand in
        // for a whole layout.
        GUISettings copy;
        copy.debugInverted = layout.debugInverted;
        copy.guiElements = layout.guiElements;
        backup.push_back(std::move(copy));
    }
}

void GameplayGUISetup::SetReloadButton(int layer, engine::Vector2 offset, engine::Vector2 size) {
    if (GameGUIButton* button = reloadButton.Get()) button->gameObject().SetLayer(layer);
    if (engine::BoxCollider2D* box = col2d.Get()) {
        box->offset = offset;
        box->size = size;
    }
}

void GameplayGUISetup::HideBulletAmount() {
    SetReloadButton(kHiddenLayer, {-0.5f, 0}, {2.05f, 4});
}

void GameplayGUISetup::ShowBulletAmount() {
    SetReloadButton(kPressWhileAimingLayer, {-0.1f, 0}, {1.2f, 1.8f});
}
