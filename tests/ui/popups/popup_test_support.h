#pragma once
// A fixture for the popup tests: the widget fixture plus the shipped popup
// templates and layouts, the menu status, and small helpers to build
// requests and read what a generic view shows.

#include <functional>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "game/economy/energy_manager.h"
#include "game/economy/shop_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/popups/popup_request.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {

class PopupTest : public WidgetTest {
protected:
    PopupTest() {
        content::RegisterContent();  // the shipped pack, popups included
        ShopController::ResetForTesting();
        EnergyManager::onTimeChange.Clear();
        GameStatusHolder::gameStatus = GameStatus::Menu;
        manager = PopupHelper::Instance();
        engine.RunFrame();
    }
    ~PopupTest() override {
        ShopController::ResetForTesting();
        EnergyManager::onTimeChange.Clear();
        GameStatusHolder::ResetForTesting();
    }

    // A request with `actions` buttons, every one active, and the texts given.
    static Hashtable Request(int actions, std::vector<std::string> texts = {"Title", "Body"}) {
        Hashtable table;
        std::vector<PopupButtonAction> buttons(static_cast<size_t>(actions), [] {});
        table["BtnAction"] = buttons;
        std::vector<StringPointer> shown;
        for (std::string& text : texts) shown.push_back(std::make_shared<StringData>(std::move(text)));
        table["PopupText"] = shown;
        table["ButtonActive"] = std::vector<bool>(static_cast<size_t>(actions), true);
        return table;
    }

    // The generic view cached under that id, or none.
    PopupGenericController* View(const std::string& id) const {
        const auto found = manager->popups.find(id);
        if (found == manager->popups.end() || !found->second) return nullptr;
        return found->second->GetComponent<PopupGenericController>();
    }
    PopupGenericController* ActiveView() const {
        return dynamic_cast<PopupGenericController*>(manager->activePopupController());
    }

    template <class T>
    static int Shown(const std::vector<engine::Ref<T>>& pool) {
        int shown = 0;
        for (const auto& element : pool) {
            if (element && element->gameObject().activeSelf()) ++shown;
        }
        return shown;
    }
    static int ShownButtons(const PopupGenericController& view) {
        int shown = 0;
        for (const auto& slot : view.buttons) {
            if (slot && slot->button && slot->button->gameObject().activeSelf()) ++shown;
        }
        return shown;
    }

    // Runs frames until no popup animation runs (at most two seconds).
    void Settle() {
        for (int i = 0; i < 120 && !PopupHelper::CheckAnimCnt(); ++i) engine.RunFrame();
    }

    PopupHelper* manager = nullptr;
};

}  // namespace uitest
