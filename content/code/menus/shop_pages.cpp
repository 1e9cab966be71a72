/*
 * Fills the shop panels and the items panel with cards that all come from one card builder. The
 * gold, diamond and free-resource pages reach it through templates looked up by path, so the
 * registration at the end has to run before BuildShopPages loads them. The energy page calls the
 * builder directly for fixed containers, while the items page hands its content a function that
 * makes a card for a given slot. Each strip is shared by its page content and its scroll bar,
 * which both refer to the same Roller.
 */
#include "content/code/menus/shop_pages.h"

#include <memory>

#include "content/code/content_registration.h"
#include "content/code/menus/roller_scroll_bar.h"
#include "engine/core/resources.h"
#include "engine/math/rect.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_contents.h"
#include "game/economy/shop_free_res_item.h"
#include "game/economy/shop_item_helper.h"
#include "game/economy/sign_controller.h"
#include "game/economy/special_item_element.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/widgets/basic_button.h"

namespace content {
namespace {

// A card's parts in card units; the strip's slot is 0.85 wide.
constexpr float kCardWidth = 0.8f;
constexpr float kCardHeight = 1.2f;
// The scroll bars under the strips' cards: the shop's card strips and the items strip.
constexpr float kStripScrollBarY = -0.75f;
// Item cards sit 0.1 up and reach 0.6 below their middle, so they end at -0.5; the 0.12 high bar
// centred here starts at -0.54, just under them.
constexpr float kItemsScrollBarY = -0.6f;
constexpr float kScrollBarWidth = 2.4f;  // the knob's travel
constexpr engine::Vector3 kNameAt{0, 0.45f, -0.01f};
constexpr engine::Vector3 kQuantityAt{0, 0.3f, -0.01f};
constexpr engine::Vector3 kIconAt{0, 0.05f, -0.01f};
constexpr engine::Vector3 kStampAt{0.25f, 0.3f, -0.02f};
constexpr engine::Vector3 kSignAt{-0.25f, 0.55f, -0.02f};
constexpr engine::Vector3 kDescriptionAt{0, -0.2f, -0.01f};
constexpr engine::Vector3 kCostAt{0, -0.35f, -0.01f};
constexpr engine::Vector3 kButtonAt{0, -0.5f, -0.01f};
constexpr engine::Vector2 kButtonSize{0.6f, 0.18f};
constexpr int kStampPixels = 64;
// The energy page's containers and the items page's cards, side by side.
constexpr float kFixedCardStep = 1.0f;
// An upper limit, not the number shown: keys 0 to 5 are tried, and those without a usable row get
// no card.
constexpr int kItemsPageCards = 6;

// The position is set after parenting, so `at` is in the parent's local space.
engine::GameObject& Node(engine::Transform& parent, const char* name, engine::Vector3 at = {}) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

// Makes a text node and returns its label, which is added last, once the TextMesh and the renderer
// are on the object.
template <class Label>
Label& Text(engine::Transform& parent, const char* name, engine::Vector3 at) {
    engine::GameObject& object = Node(parent, name, at);
    object.AddComponent<engine::TextMesh>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    Label& label = object.AddComponent<Label>();
    // Decided at compile time, so a label type without a meshRenderer member can still use this
    // template.
    if constexpr (std::is_same_v<Label, StringIconLabel>)
        label.meshRenderer = engine::Ref<engine::Renderer>(renderer);
    return label;
}

// Makes the sprite in code: it covers the whole 64 by 64 texture with its pivot in the middle, and
// the texture and the sprite both carry the name.
std::shared_ptr<engine::Sprite> Stamp(const std::string& name) {
    auto texture = std::make_shared<engine::Texture2D>(kStampPixels, kStampPixels);
    texture->name = name;
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(kStampPixels), static_cast<float>(kStampPixels)},
        engine::Vector2(0.5F, 0.5F));
    sprite->name = name;
    return sprite;
}

// The parts every card shows, on `root`: its helper, the tap area and the button.
ShopItemHelper& BuildCardParts(engine::GameObject& root) {
    root.SetLayer(TouchScreenVal::kPressedLayer);
    root.AddComponent<engine::BoxCollider2D>().size = {kCardWidth, kCardHeight};
    auto& helper = root.AddComponent<ShopItemHelper>();
    helper.itemNameTextMesh = Text<StringLabel>(root.transform(), "Name", kNameAt);
    helper.itemQuantityTextMesh = Text<StringIconLabel>(root.transform(), "Quantity", kQuantityAt);
    helper.itemCostTextMesh = Text<StringIconLabel>(root.transform(), "Cost", kCostAt);
    helper.itemImage = Node(root.transform(), "Icon", kIconAt).AddComponent<engine::SpriteRenderer>();
    // Entries in the two additional lists have no key, only their place, so a part added ahead of
    // the stamp or the description would shift it.
    helper.additionalSprites.emplace_back(
        Node(root.transform(), "Stamp", kStampAt).AddComponent<engine::SpriteRenderer>());
    helper.additionalTextMeshes.emplace_back(
        Text<StringLabel>(root.transform(), "Description", kDescriptionAt));

    engine::GameObject& sign = Node(root.transform(), "Sign", kSignAt);
    auto& badge = sign.AddComponent<SignController>();
    badge.BG = sign.AddComponent<engine::SpriteRenderer>();
    badge.text = Text<StringIconLabel>(sign.transform(), "SignText", {0, 0, -0.01f});
    helper.sign = engine::Ref<engine::GameObject>(sign);
    // The badge and the helper point at the same label, so a text set through either one replaces
    // what the other shows.
    helper.marketingTextMesh = badge.text;

    engine::GameObject& buttonObject = Node(root.transform(), "Button", kButtonAt);
    buttonObject.SetLayer(TouchScreenVal::kPressedLayer);
    auto& face = buttonObject.AddComponent<engine::SpriteRenderer>();
    auto& button = buttonObject.AddComponent<BasicButton>();
    button.button = engine::Ref<engine::SpriteRenderer>(face);
    helper.btn = engine::Ref<BasicButton>(button);
    helper.buttonTextMesh = Text<StringLabel>(buttonObject.transform(), "ButtonText", {0, 0, -0.01f});
    return helper;
}

void RegisterCardTemplates() {
    engine::Resources::RegisterTemplate(kGoldCardTemplate,
                                        [](engine::GameObject& root) { BuildCardParts(root); });
    engine::Resources::RegisterTemplate(kDiamondCardTemplate,
                                        [](engine::GameObject& root) { BuildCardParts(root); });
    // The two stamps are made once, when the template is registered, and the builder keeps them
    // alive; every free-resource card then shares the same pair of sprites.
    engine::Resources::RegisterTemplate(
        kFreeResCardTemplate,
        [watch = Stamp("watchMovieStamp"), wall = Stamp("offerwallStamp")](engine::GameObject& root) {
            BuildCardParts(root);
            auto& card = root.AddComponent<ShopFreeResItem>();
            card.watchMovieStamp = watch;
            card.offerwallStamp = wall;
        });
}

// Strip has to be a kind of Roller, and Content needs the roller, itemPrefab and cardsOverFrames
// members. The scroll bar is a child of the panel rather than of the strip, so moving the strip's
// own transform does not carry the bar along.
template <class Strip, class Content>
void BuildStripPage(engine::GameObject& panel, const char* templatePath, bool cardsOverFrames) {
    engine::GameObject& stripObject = Node(panel.transform(), "Strip");
    auto& strip = stripObject.AddComponent<Strip>();
    strip.init = false;  // the page is shown and hidden by its own slides
    BuildRollerScrollBar(panel, strip, {0, kStripScrollBarY, -0.1f}, kScrollBarWidth);
    auto& page = panel.AddComponent<Content>();
    page.roller = engine::Ref<Roller>(strip);
    page.itemPrefab = engine::Resources::LoadTemplate(templatePath);
    page.cardsOverFrames = cardsOverFrames;
}

void BuildEnergyPage(engine::GameObject& panel) {
    auto& page = panel.AddComponent<ShopEnergyContent>();
    for (size_t i = 0; i < ShopEnergyContent::usedItems.size(); ++i) {
        // The index becomes a float before 1 is taken off, as an unsigned 0 - 1 would wrap round.
        // Three containers land at x -1, 0 and 1, centred on the panel, with gaps of 0.2 between
        // cards 0.8 wide.
        const float x = kFixedCardStep * (static_cast<float>(i) - 1);
        engine::GameObject& container = Node(panel.transform(), "Container", {x, 0, -0.1f});
        BuildCardParts(container);
        page.containers.emplace_back(container);
    }
}

// One card per usable-item row, on a strip of its own.
void BuildItemsPage(engine::GameObject& panel, bool cardsOverFrames) {
    engine::GameObject& stripObject = Node(panel.transform(), "Strip");
    auto& strip = stripObject.AddComponent<Roller>();
    strip.init = false;
    // What a card needs from its row: the key it was found under and the item index
    // RewardDispatcher gives for the row's first purchase ID.
    struct Slot {
        int key;
        int number;
    };
    std::vector<Slot> slots;
    // Rows that are missing, empty, without purchase IDs or without an item index are left out,
    // and the rest close up. If only keys 0 and 2 pass, slot 1 shows key 2, so a slot number must
    // not be used as a key.
    for (int key = 0; key < kItemsPageCards; ++key) {
        const auto* row = GameDataHolder::shopSpecialItems.Find(key);
        if (row == nullptr || !*row || !(*row)->shopItemPurchaseItemIDs ||
            (*row)->shopItemPurchaseItemIDs->empty())
            continue;
        const std::optional<int> number =
            RewardDispatcher::ItemIndex((*row)->shopItemPurchaseItemIDs->front());
        if (number) slots.push_back({key, *number});
    }
    auto& page = panel.AddComponent<ItemsPageContent>();
    page.roller = engine::Ref<Roller>(strip);
    page.cardsOverFrames = cardsOverFrames;
    // The slots are captured by value because the page keeps this function and may make cards over
    // later frames, when the local vector is gone. The strip arrives as a parameter, which hides
    // the outer variable of that name.
    page.makeCard = [slots](Roller& strip, size_t slot) {
        const auto at = static_cast<float>(slot);
        // Cards stand one unit apart starting at x 1, so slot 2 is at x 3, while rollItemNo below
        // counts from 0.
        engine::GameObject& cardObject = Node(strip.transform(), "Item", {at + 1, 0.1f, -0.1f});
        ShopItemHelper& helper = BuildCardParts(cardObject);
        auto& card = cardObject.AddComponent<SpecialItemElement>();
        card.shopItemHelper = engine::Ref<ShopItemHelper>(helper);
        card.id = slots[slot].key;
        card.number = slots[slot].number;
        card.roller = engine::Ref<Roller>(strip);
        card.rollItemNo = static_cast<int>(slot);
        // Both lists grow by one for each card, so the same index means the same card in either;
        // add to them together.
        strip.itemElements.emplace_back(card);
        strip.itemElementsTransforms.emplace_back(cardObject.transform());
    };
    // Comes after the roller, the flag and makeCard are set, so that Build finds them in place.
    // The count is the size of the captured list, which keeps slot numbers from 0 to one less than
    // it valid.
    page.Build(slots.size());
    BuildRollerScrollBar(panel, strip, {0, kItemsScrollBarY, -0.1f}, kScrollBarWidth);
}

}  // namespace

// Each name is looked up just before its page is built: a missing one makes `at` throw
// std::out_of_range with the earlier pages already in place. The pointers must not be null, and a
// second call on the same panels would add a second set of parts.
void BuildShopPages(const std::map<std::string, engine::GameObject*>& panels, bool cardsOverFrames) {
    BuildStripPage<GoldRoller, ShopGoldContent>(*panels.at("shopGold"), kGoldCardTemplate, cardsOverFrames);
    BuildStripPage<DiamondRoller, ShopDiamondContent>(*panels.at("shopDiamonds"), kDiamondCardTemplate,
                                                      cardsOverFrames);
    BuildStripPage<Roller, ShopFreeResContent>(*panels.at("shopFreeResources"), kFreeResCardTemplate,
                                               cardsOverFrames);
    BuildEnergyPage(*panels.at("shopEnergy"));
    BuildItemsPage(*panels.at("itemsPage"), cardsOverFrames);
}

static const ContentRegistration kShopCards{"menus-shop-cards", &RegisterCardTemplates};

}  // namespace content
