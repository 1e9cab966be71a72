/*
 * Turns an untyped table into a PopupRequest with typed fields. Read passes each key to Entry, so
 * a bad entry costs only its own field. Array lengths are not compared with one another, so code
 * that indexes them must check each one.
 */
#include "game/ui/popups/popup_request.h"

#include <any>
#include <string_view>

#include "engine/base/log.h"

namespace {

// The entry's value, or the default when absent, a stored nothing, or of
// another type (the last logged).
template <class T>
T Entry(const Hashtable& parameters, std::string_view key, const std::string& logTag) {
    const auto found = parameters.find(key);
    if (found == parameters.end() || !found->second.has_value()) return T{};
    // The pointer form of any_cast returns null on a mismatch instead of throwing. The match is
    // exact: an int under "IapActive" is not converted to bool, and a bare lambda is not a
    // std::function.
    if (const T* value = std::any_cast<T>(&found->second)) return *value;
    engine::LogError(logTag + "Popup entry \"" + std::string(key) + "\" has the wrong type; it is ignored");
    return T{};
}

}  // namespace

PopupRequest PopupRequest::Read(const Hashtable& parameters, const std::string& logTag) {
    // Strings and sprites are copied as shared pointers, so the request keeps them alive without
    // the table.
    PopupRequest request;
    request.btnAction = Entry<std::vector<PopupButtonAction>>(parameters, "BtnAction", logTag);
    request.popupText = Entry<std::vector<StringPointer>>(parameters, "PopupText", logTag);
    request.buttonText = Entry<std::vector<StringPointer>>(parameters, "ButtonText", logTag);
    request.buttonType = Entry<std::vector<Button::ButtonType>>(parameters, "ButtonType", logTag);
    request.signText = Entry<std::vector<StringPointer>>(parameters, "SignText", logTag);
    request.popupIcon = Entry<std::vector<SpritePointer>>(parameters, "PopupIcon", logTag);
    request.signIcon = Entry<std::vector<SpritePointer>>(parameters, "SignIcon", logTag);
    request.buttonActive = Entry<std::vector<bool>>(parameters, "ButtonActive", logTag);
    request.iapItemSprite = Entry<SpritePointer>(parameters, "IapItemSprite", logTag);
    request.iapAmountSprite = Entry<SpritePointer>(parameters, "IapAmountSprite", logTag);
    request.iapAmountText = Entry<StringPointer>(parameters, "IapAmountText", logTag);
    request.iapPriceText = Entry<StringPointer>(parameters, "IapPriceText", logTag);
    request.iapBtnAction = Entry<PopupButtonAction>(parameters, "IapBtnAction", logTag);
    // Absent means false, so the side window stays closed; an absent "ButtonActive" instead leaves
    // the buttons active.
    request.iapActive = Entry<bool>(parameters, "IapActive", logTag);
    request.closeAction = Entry<std::function<void()>>(parameters, "CloseAction", logTag);
    request.createdAction =
        Entry<std::function<void(engine::GameObject&)>>(parameters, "CreatedAction", logTag);
    return request;
}
