#pragma once
// The parts of a shop card's template that show its row: name, quantity,
// price, button text, marketing sign, icon and extra sprites and texts.
// Every setter does nothing when its target is not set on the template.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

class BasicButton;
class StringIconLabel;
class StringLabel;

class ShopItemHelper final : public engine::Component {
public:  // texts
    void SetName(std::string_view id);
    void SetQuantity(std::string_view id, const std::vector<std::string>& args);
    void ClearQuantity();
    void SetItemCostWithIcon(std::string_view id, const std::vector<std::string>& args);
    // A literal text, not looked up; its icon tags become icons.
    void SetItemCostText(std::string_view text);
    // The localised entry of the id, with its size.
    void SetItemCostTextData(std::string_view id);
    void SetButtonText(std::string_view id);
    // Hides the sign when enable is false, else shows it with the id's text.
    void SetSign(bool enable, std::string_view id, const std::vector<std::string>& args);
    // Element i goes to label i, for i below both lengths.
    void SetAdditionalTexts(const std::vector<std::string>& ids);

public:  // pictures
    void SetImage(std::shared_ptr<engine::Sprite> sprite);
    // Element i goes to renderer i, for i below both lengths.
    void SetAdditionalSprites(const std::vector<std::shared_ptr<engine::Sprite>>& pictures);

public:  // set on the template
    engine::Ref<BasicButton> btn;
    engine::Ref<StringLabel> itemNameTextMesh;
    engine::Ref<StringIconLabel> itemQuantityTextMesh;
    engine::Ref<StringIconLabel> itemCostTextMesh;
    engine::Ref<StringLabel> buttonTextMesh;
    engine::Ref<StringIconLabel> marketingTextMesh;
    engine::Ref<engine::GameObject> sign;
    engine::Ref<engine::SpriteRenderer> itemImage;
    std::vector<engine::Ref<engine::SpriteRenderer>> additionalSprites;
    std::vector<engine::Ref<StringLabel>> additionalTextMeshes;
};
