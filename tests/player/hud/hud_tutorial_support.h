/*
 * Puts the tutorial, hint, popup and weapon state in place in the constructor, then lets each test
 * move the tutorial on before it calls MakeHud. MakeHud wires the elements and runs the HUD's two
 * setup steps, so what the HUD does during setup depends on the step at that moment. The readers
 * then look at the results: Element, Alpha and Dimmed go through the HUD and need MakeHud first,
 * while the hint readers go through the holder and the popup readers through the popup helper.
 * Much of the state is static, such as the tutorial step, game status and weapon instance, so the
 * constructor writes its starting values itself.
 */
#pragma once
// A fixture for the HUD's tutorial reactions: a loaded record in a running
// mission, the shipped content (hint bubbles, popups, translations), a HUD
// of eleven elements set up after the tutorial step the test chooses, and
// readers of the hints and the popup shown.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/code/content_pack.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "game/core/global.h"
#include "game/core/time_manager.h"
#include "game/data/string_manager.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/gui_element_btn.h"
#include "game/player/hud/in_game_button.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/tutorial/tutorial_element.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/data/energy_test_support.h"
#include "tests/player/hud/hud_test_support.h"

namespace hud_testing {

class HudTutorialTest : public energy_testing::EnergyTest {
protected:
    // MakeHud builds this many elements and Dimmed scans the same count, so an index from 0 to 10
    // is valid in Element and Alpha.
    static constexpr int kElements = 11;

    HudTutorialTest() {
        content::RegisterContent();
        GameStatusHolder::gameStatus = GameStatus::Ingame;
        Global::SetActivePage(Global::MenuPages::Ingame);
        mission = &engine::GameObject::Create("Mission").AddComponent<MissionInitializer>();
        holder = TutorialElementsHolder::Instance();
        holder->Activate();
        holder->InitIngame();
        popups = PopupHelper::Instance();
        // A starting step only: a test that needs another one assigns it before MakeHud.
        TutorialManager::step = TutorialStep::TouchMoveButtons;
        // An idle weapon between its widest and its strongest zoom.
        weapon = &engine::GameObject::Create("Weapon").AddComponent<Weapon>();
        weapon->state = Weapon::WeaponState::Idle;
        weapon->gun.maxZoom = 8;
        weapon->minimalZoom = 1;
        weapon->currentZoom = 2;
        Weapon::instance = engine::Ref<Weapon>(*weapon);
        // One frame passes here, so the objects made above have been through an update before the
        // test body starts.
        engine.RunFrame();
    }

    // The HUD, set up once the tutorial stands where the test put it.
    GameGUI& MakeHud() {
        hud = &engine::GameObject::Create("HUD").AddComponent<GameGUI>();
        for (int i = 0; i < kElements; ++i) {
            engine::GameObject& object = engine::GameObject::Create("Element" + std::to_string(i));
            GUIElementBtn* element = nullptr;
            // Indexes 5 and 6 take the zoom and shoot types; the pointer to the shared base lets
            // the wiring below treat the eleven alike.
            if (i == 5)
                element = &object.AddComponent<GUIElementZoomBtn>();
            else if (i == 6)
                element = &object.AddComponent<GUIElementShootBtn>();
            else
                element = &object.AddComponent<GUIElementBtn>();
            // The recording pulse stands where the HUD expects an AlphaPulse. Alpha casts back to
            // it, so another pulse type here would break that reader.
            element->alphaController = engine::Ref<AlphaPulse>(object.AddComponent<RecordingPulse>());
            element->btnCollider =
                engine::Ref<engine::Collider2D>(object.AddComponent<engine::BoxCollider2D>());
            element->button = engine::Ref<AbstractButton>(object.AddComponent<InGameButton>());
            // Elements are appended in loop order, which keeps the list index equal to i and to
            // the number in the object's name.
            hud->elements.emplace_back(*element);
        }
        // Setup is called by hand after the list is full, Init before LateInit, so both work on
        // the wired elements.
        hud->Init();
        hud->LateInit();
        return *hud;
    }

    [[nodiscard]] GUIElementBtn& Element(int i) const {
        // The cast is unchecked. It holds because MakeHud adds nothing but GUIElementBtn and types
        // derived from it.
        return static_cast<GUIElementBtn&>(*hud->elements[static_cast<size_t>(i)].Get());
    }
    [[nodiscard]] float Alpha(int i) const {
        return static_cast<RecordingPulse&>(*Element(i).alphaController.Get()).alpha;
    }
    // The elements at alpha below 1.
    [[nodiscard]] std::vector<int> Dimmed() const {
        std::vector<int> out;
        for (int i = 0; i < kElements; ++i)
            if (Alpha(i) < 1) out.push_back(i);
        return out;
    }

    [[nodiscard]] TutorialElement& Hint(int n) const { return *holder->GetElement(n); }
    [[nodiscard]] std::string HintText(int n) const {
        const StringLabel* label = Hint(n).label.Get();
        return label != nullptr && label->display ? label->display->text : "<none>";
    }
    [[nodiscard]] static std::string Text(std::string_view id) { return StringManager::Get(id); }

    [[nodiscard]] PopupGenericController* Popup() const {
        // The result is null both when no popup is active and when the active one has another
        // controller type.
        return dynamic_cast<PopupGenericController*>(popups->activePopupController());
    }
    // The popup's description, the second text.
    [[nodiscard]] std::string PopupText() const {
        PopupGenericController* view = Popup();
        if (view == nullptr || view->labels.size() < 2 || !view->labels[1]) return "<no popup>";
        const auto* mesh = view->labels[1]->GetComponent<engine::TextMesh>();
        return mesh != nullptr ? mesh->text : "<none>";
    }
    void Settle() {
        // The check comes before the frame, so nothing runs if the count is already settled. The
        // limit of 120 frames keeps a stuck animation from hanging the test; reaching it raises no
        // failure here.
        for (int i = 0; i < 120 && !PopupHelper::CheckAnimCnt(); ++i) engine.RunFrame();
    }
    [[nodiscard]] static bool TimeFrozen() {
        const TimeManager* time = TimeManager::Instance();
        // A missing time manager reads as not frozen, so a false result alone does not prove that
        // time is running.
        return time != nullptr && !time->IsGlobalTimeActive();
    }
    [[nodiscard]] static bool CanUnfreeze() {
        const TimeManager* time = TimeManager::Instance();
        return time != nullptr && time->canUnfreeze;
    }

    // Plain pointers to components that their game objects hold; the fixture does not delete them.
    // The HUD pointer stays null until MakeHud.
    MissionInitializer* mission = nullptr;
    Weapon* weapon = nullptr;
    TutorialElementsHolder* holder = nullptr;
    PopupHelper* popups = nullptr;
    GameGUI* hud = nullptr;
};

}  // namespace hud_testing
