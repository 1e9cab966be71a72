#pragma once
// The layouts generic and special-offer popups take their look from: where
// each label, icon and button sits, its size, colour and badge. The authored
// asset "PopupDataSO" holds them by layout id; a request works on its own
// copy, adjusted by key-path overrides, and never writes into the asset.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/hashtable.h"
#include "game/economy/mesh_data.h"
#include "game/economy/text_data.h"
#include "game/ui/sprite_data.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button.h"

// The type of button actions in requests (`BasicPopupController.PopupButtonAction`).
using PopupButtonAction = std::function<void()>;

struct SignData {
    bool isEnabled = false;  // the badge may be shown at all
    TextData text;
    SpriteData signSprite;
};

struct ButtonData {
    SpriteData buttonBG;
    TextData buttonText;  // its text shows when a request gives none
    SignData sign;
    Button::ButtonType type = Button::ButtonType::Normal;
    engine::Vector3 buttonPosition{};
    PopupButtonAction btnAction;  // not read by the views
    BasicButton::AnimationType animationType = BasicButton::AnimationType::greenBtn;
};

// The side window offering a purchase pack.
class AdditionalWindowData {
public:
    AdditionalWindowData() = default;
    AdditionalWindowData(TextData amount, SpriteData sprite, TextData price, PopupButtonAction btnAction,
                         bool isEnabled);
    // Texts and sprite by value; the callback is shared.
    AdditionalWindowData(const AdditionalWindowData& other) = default;
    AdditionalWindowData& operator=(const AdditionalWindowData& other) = default;

    TextData amount;
    SpriteData sprite;
    TextData price;
    PopupButtonAction btnAction;  // not read by the views
    bool isEnabled = false;
};

class PopupData {
public:
    PopupData() = default;
    // Element-by-element copies of the arrays and the side window.
    PopupData(const PopupData& source) = default;
    PopupData& operator=(const PopupData& source) = default;

public:  // overrides
    // Applies "ButtonPos.i.Set", "ButtonPos.i.Add", "PopupTextPos.i",
    // "ButtonTextPos.i", "SignTextPos.i", "PopupIconPos.i" and
    // "PopupIconScale.i" keys, whose values are 3-vectors, in the table's
    // order. Keys that name nothing (another target or operation, too few
    // parts) change nothing.
    void Override(const Hashtable& overrideParameters);
    // The keys Override would not apply because they are malformed: an index
    // that is no integer or lies outside its array, a value that is no
    // 3-vector, or a key that names no target. Empty when all apply.
    [[nodiscard]] std::vector<std::string> MalformedOverrides(const Hashtable& overrideParameters) const;

public:  // the record
    std::vector<TextData> texts;
    std::vector<SpriteData> icons;
    std::vector<ButtonData> buttons;
    AdditionalWindowData additionalWindow;
};

class PopupSpecialOfferController;

struct SpecialOfferPopupData {
    // The layout of a live offer view, for authoring the layout asset: its
    // active labels, icons and buttons and its enabled meshes, in the view's order.
    [[nodiscard]] static SpecialOfferPopupData CreateDataFromObject(const PopupSpecialOfferController& view);

    std::vector<TextData> texts;
    std::vector<SpriteData> icons;
    std::vector<ButtonData> buttons;
    std::vector<MeshData> meshes;
};

// The side window of an offer's item, as the offer popups' authoring declares
// it. No view reads it: the offer views take their items from their layout.
struct PopupOfferData {
    bool haveGunItem = false;
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::TextMesh> itemName;
    engine::Ref<engine::SpriteRenderer> itemSprite;
    engine::Ref<engine::SpriteRenderer> amountSprite;
};

// The layout asset, loaded by name.
struct PopupDataSO {
    static constexpr const char* kResourceName = "PopupDataSO";

    std::vector<PopupData> popupData;                          // by layout id
    std::vector<SpecialOfferPopupData> specialOfferPopupData;  // by offer template id
};
