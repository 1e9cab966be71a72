#pragma once
// The entries of a popup request, read and checked from its table before any
// popup state changes. An entry of the wrong type is dropped with a logged
// error and reads as absent; a button without an activity entry is active.
//
// Value types in the table; arrays are std::vector of the element type, and
// an absent element is a null pointer or an empty callback:
//   "BtnAction", "IapBtnAction"                    PopupButtonAction
//   "PopupText", "ButtonText", "SignText"           std::shared_ptr<StringData>
//   "IapAmountText", "IapPriceText"                 std::shared_ptr<StringData>
//   "PopupIcon", "SignIcon"                         std::shared_ptr<engine::Sprite>
//   "IapItemSprite", "IapAmountSprite"              std::shared_ptr<engine::Sprite>
//   "ButtonType"                                    Button::ButtonType
//   "ButtonActive", "IapActive"                     bool
//   "CloseAction"                                   std::function<void()>
//   "CreatedAction"                                 std::function<void(engine::GameObject&)>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "game/core/hashtable.h"
#include "game/data/string_data.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/widgets/button.h"

using SpritePointer = std::shared_ptr<engine::Sprite>;
using StringPointer = std::shared_ptr<StringData>;

struct PopupRequest {
    std::vector<PopupButtonAction> btnAction;
    std::vector<StringPointer> popupText;
    std::vector<StringPointer> buttonText;
    std::vector<Button::ButtonType> buttonType;
    std::vector<StringPointer> signText;
    std::vector<SpritePointer> popupIcon;
    std::vector<SpritePointer> signIcon;
    std::vector<bool> buttonActive;
    SpritePointer iapItemSprite;
    SpritePointer iapAmountSprite;
    StringPointer iapAmountText;
    StringPointer iapPriceText;
    PopupButtonAction iapBtnAction;
    bool iapActive = false;
    std::function<void()> closeAction;
    std::function<void(engine::GameObject&)> createdAction;

    // Logs each dropped entry with the tag.
    [[nodiscard]] static PopupRequest Read(const Hashtable& parameters, const std::string& logTag);
    // Activity of button j: true where the request gives none.
    [[nodiscard]] bool IsButtonActive(size_t j) const noexcept {
        return j >= buttonActive.size() || buttonActive[j];
    }
};
