#include "content/code/menus/bounties_page.h"

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/menus/roller_scroll_bar.h"
#include "content/code/services/slide_popup_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/core/global.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/economy/bounty_item_element.h"
#include "game/economy/bounty_items_controller.h"
#include "game/economy/notifier.h"
#include "game/economy/notifier_bounties.h"
#include "game/menus/lang_popup.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/page_changed_helper.h"
#include "game/menus/profile_manager.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/widgets/bar_mask.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button_shine.h"
#include "game/ui/widgets/pulse.h"
#include "game/ui/widgets/roller.h"

namespace content {
namespace {

constexpr int kMedalPixels = 128;
// The table's medal_sprite_id: 0 bronze, 1 silver, 2 gold.
const char* const kMedalNames[] = {"medalBronze", "medalSilver", "medalGold"};
constexpr float kCardWidth = 0.8f;
constexpr float kCardHeight = 1.2f;
constexpr float kStripWidth = 3.0f;  // three cards in view
constexpr float kLangButtonSize = 1.0f;
constexpr float kBarLength = 0.6f;  // local x from the progress bar's empty end to its full end

engine::SpriteRenderer& SpriteChild(engine::GameObject& parent, const std::string& name,
                                    engine::Vector3 at = {}) {
    return PopupChild(parent, name, at).AddComponent<engine::SpriteRenderer>();
}

StringLabel& LabelChild(engine::GameObject& parent, const std::string& name, engine::Vector3 at) {
    return AddPopupLabel(parent, {name, "", at});
}

// Made once: every card shares the three pictures, as copies of an asset do.
const std::vector<std::shared_ptr<engine::Sprite>>& MedalSprites() {
    static const std::vector<std::shared_ptr<engine::Sprite>> sprites = [] {
        std::vector<std::shared_ptr<engine::Sprite>> made;
        for (const char* name : kMedalNames) {
            auto texture = std::make_shared<engine::Texture2D>(kMedalPixels, kMedalPixels);
            texture->name = name;
            auto sprite = engine::Sprite::Create(texture, {0, 0, kMedalPixels, kMedalPixels}, {0.5f, 0.5f});
            sprite->name = name;
            made.push_back(std::move(sprite));
        }
        return made;
    }();
    return sprites;
}

// The progress bar under the texts: the fill stands at its full position,
// so the bar measures its track from the left marker on first use, and the
// mask over the unfilled part shrinks as the fill moves right.
void BuildProgressBar(engine::GameObject& root, BountyItemElement& card) {
    engine::GameObject& track = PopupChild(root, "ProgressBar", {-kBarLength / 2, -0.25f, -0.01f});
    engine::GameObject& left = PopupChild(track, "LeftPos");
    engine::SpriteRenderer& fill = SpriteChild(track, "Fill", {kBarLength, 0, 0});
    auto& bar = fill.gameObject().AddComponent<BarMask>();
    bar.leftPos = left.transform();
    bar.mask = SpriteChild(track, "Mask", {kBarLength, 0, -0.001f}).transform();
    card.barMask = bar;
}

// The claim button's idle shine, on while the bounty can be claimed.
void BuildClaimShine(BasicButton& button) {
    engine::GameObject& overlay = PopupChild(button.gameObject(), "Shine", {0, 0, -0.001f});
    auto& renderer = overlay.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    auto& shine = overlay.AddComponent<ButtonShine>();
    shine.shineRenderer = renderer;
    button.shine = shine;
    auto& pulse = button.gameObject().AddComponent<Pulse>();
    pulse.shine = shine;
    button.pulse = pulse;
}

// One card: texts over the upper part, the medal in its hole under the
// closed block that folds away on the claim, the overlays, the shine and the
// claim button bound to ClaimAnimation.
void BuildBountyCard(engine::GameObject& root) {
    root.SetLayer(TouchScreenVal::kPressedLayer);
    root.AddComponent<engine::SpriteRenderer>();
    auto& card = root.AddComponent<BountyItemElement>();
    auto& area = root.AddComponent<engine::BoxCollider2D>();
    area.size = {kCardWidth, kCardHeight};
    card.col = engine::Ref<engine::Collider2D>(area);
    card.itemNameText = LabelChild(root, "Name", {0, 0.5f, -0.01f});
    card.description = LabelChild(root, "Description", {0, 0.35f, -0.01f});
    card.progress = LabelChild(root, "Progress", {0, -0.35f, -0.01f});
    engine::GameObject& reward = PopupChild(root, "Reward", {0, -0.48f, -0.01f});
    card.rewardQuant = reward.AddComponent<StringIconLabel>();
    BuildProgressBar(root, card);

    card.medalImage = SpriteChild(root, "Medal", {0, 0.05f, -0.005f});
    card.medalContentImage = SpriteChild(root, "MedalContent", {0, 0.05f, -0.006f});
    card.HoleLight = SpriteChild(root, "HoleLight", {0, 0.05f, -0.007f});
    card.HoleLightMultiplied = SpriteChild(root, "HoleLightMultiplied", {0, 0.05f, -0.008f});
    engine::SpriteRenderer& shine = SpriteChild(root, "Shine", {0, 0.05f, -0.009f});
    shine.gameObject().SetActive(false);
    card.shineRenderer = shine;
    card.blend = SpriteChild(root, "Blend", {0, 0, -0.02f});

    engine::GameObject& bottom = PopupChild(root, "Bottom", {0, -0.1f, -0.03f});
    engine::SpriteRenderer& closed = SpriteChild(bottom, "BottomFrontBlock");
    card.bottomFrontBlock = closed.gameObject();
    engine::SpriteRenderer& opened = SpriteChild(bottom, "BottomFrontClaimedBlock", {0, 0.038f, 0});
    opened.gameObject().SetActive(false);
    card.bottomFrontClaimedBlock = opened.gameObject();
    card.blendClaimed = SpriteChild(opened.gameObject(), "BlendClaimed", {0, 0, -0.001f});
    card.chamfer = SpriteChild(bottom, "Chamfer", {0, 0.2f, -0.001f}).gameObject();
    card.leafParticles = PopupChild(root, "Leaves").AddComponent<engine::ParticleSystem>();

    engine::GameObject& claim = PopupChild(bottom, "ClaimButton", {0, -0.05f, -0.01f});
    claim.SetLayer(TouchScreenVal::kPressedLayer);
    auto& button = claim.AddComponent<BasicButton>();
    button.button = engine::Ref<engine::SpriteRenderer>(claim.AddComponent<engine::SpriteRenderer>());
    button.control = engine::Ref<engine::Component>(card);
    button.methodToCall = "ClaimAnimation";
    button.flowControlable = false;  // the card is the focus item and presses it
    BuildClaimShine(button);
    card.claimBtn = button;
}

void BuildStrip(MainMenuController& menu, engine::GameObject& page) {
    engine::GameObject& stripObject = PopupChild(page, "BountiesRoller", {0, 0, -0.1f});
    stripObject.SetLayer(TouchScreenVal::kPressedLayer);
    auto& strip = stripObject.AddComponent<Roller>();
    auto& area = stripObject.AddComponent<engine::BoxCollider2D>();
    area.size = {kStripWidth, kCardHeight};
    strip.collider = engine::Ref<engine::Collider2D>(area);
    BuildRollerScrollBar(page, strip, {0, -kCardHeight / 2 - 0.15f, -0.1f}, kStripWidth * 0.8f);

    auto& controller = page.AddComponent<BountyItemsController>();
    controller.roller = strip;
    controller.BountyItemTemplate = engine::Resources::LoadTemplate(kBountyCardTemplate);
    controller.medalContentSprites = MedalSprites();
    // The strip's first start switches the page off, and the page's first
    // slide in switches it on again, which rebuilds the list; later visits
    // find it on (a slide out leaves it so), so the page change rebuilds the
    // list and rolls to what can be claimed now.
    PageChangedHelper::Register("BountiesPage", [page = engine::Ref<BountyItemsController>(controller)] {
        BountyItemsController* bounties = page.Get();
        if (bounties != nullptr && bounties->isActiveAndEnabled() &&
            Global::ActivePage() == Global::MenuPages::Bounties)
            bounties->CheckBountiesStatus();
    });
    // A slot another part already filled (a test's recorder) is kept.
    if (!menu.pages.initBounties) {
        menu.pages.initBounties = [page = engine::Ref<BountyItemsController>(controller)] {
            if (BountyItemsController* bounties = page.Get()) bounties->Init();
        };
    }
}

// The statistics in one column, in the order the panel lists them.
void BuildProfileLabels(ProfileManager& profile) {
    engine::GameObject& panel = profile.gameObject();
    const std::pair<const char*, engine::Ref<StringLabel>*> rows[] = {
        {"TimeSpentInGame", &profile.timeSpentInGame},
        {"Accuracy", &profile.accuracy},
        {"TotalHuntings", &profile.totalHuntings},
        {"TotalZombieKilled", &profile.totalZombieKilled},
        {"TotalDinoKilled", &profile.totalDinoKilled},
        {"HeartShots", &profile.heartShots},
        {"BrainShots", &profile.brainShots},
        {"LungShots", &profile.lungShots},
        {"HeadShots", &profile.headShots},
        {"TimeBonus", &profile.timeBonus},
        {"NoscopeBonus", &profile.noscopeBonus},
        {"AccuracyBonus", &profile.accuracyBonus}};
    float y = 2.2f;
    for (const auto& [name, slot] : rows) {
        *slot = LabelChild(panel, name, {1.5f, y, -0.01f});
        y -= 0.4f;
    }
}

// The language switch under the statistics: its button and caption.
void BuildLanguageSwitch(ProfileManager& profile) {
    engine::GameObject& panel = profile.gameObject();
    engine::GameObject& object = PopupChild(panel, "LangPopup", {-2.5f, 0, -0.01f});
    auto& language = object.AddComponent<LangPopup>();
    engine::GameObject& buttonObject = PopupChild(object, "LangButton");
    buttonObject.SetLayer(TouchScreenVal::kPressedLayer);
    buttonObject.AddComponent<engine::BoxCollider2D>().size = {kLangButtonSize, kLangButtonSize};
    auto& button = buttonObject.AddComponent<BasicButton>();
    button.button = engine::Ref<engine::SpriteRenderer>(buttonObject.AddComponent<engine::SpriteRenderer>());
    button.control = engine::Ref<engine::Component>(language);
    button.methodToCall = "Switch";
    engine::GameObject& caption = PopupChild(buttonObject, "Caption", {0, 0, -0.001f});
    language.Button = engine::Ref<engine::GameObject>(buttonObject);
    language.textButton = engine::Ref<engine::TextMesh>(caption.AddComponent<engine::TextMesh>());
    caption.AddComponent<engine::MeshRenderer>();
}

// A badge: a hidden holder with its count over the button's corner.
template <class Kind>
void AddBadge(engine::GameObject& panel, const char* buttonName) {
    engine::Transform* button = panel.transform().Find(buttonName);
    if (button == nullptr) return;
    engine::GameObject& badge = PopupChild(button->gameObject(), "Badge", {0.35f, 0.35f, -0.02f});
    engine::SpriteRenderer& holder = SpriteChild(badge, "Holder");
    holder.gameObject().SetActive(false);
    auto& notifier = badge.AddComponent<Kind>();
    notifier.notificationHolder = holder.gameObject();
    notifier.notificationText = LabelChild(holder.gameObject(), "Count", {0, 0, -0.001f});
}

}  // namespace

void RegisterBountyCardTemplate() {
    engine::Resources::RegisterTemplate(kBountyCardTemplate, &BuildBountyCard);
    // The medal pictures are made with the content, at start-up, not in the
    // frame that builds the menu: their pixels are most of that page's cost.
    (void)MedalSprites();
}

void BuildBountiesPage(MainMenuController& menu, const std::map<std::string, engine::GameObject*>& panels) {
    BuildStrip(menu, *panels.at("bountiesPage"));
    if (ProfileManager* profile = menu.profile.Get()) {
        BuildProfileLabels(*profile);
        BuildLanguageSwitch(*profile);
    }
    engine::GameObject& bottomBar = *menu.backBarMain;
    AddBadge<NotifierBounties>(bottomBar, "BountiesButton");
    AddBadge<NotifierItems>(bottomBar, "ItemsButton");
    AddBadge<NotifierEnergy>(*panels.at("bottomBarGun"), "MapButton");
}

static const ContentRegistration kBountyCard{"bounty_card", &RegisterBountyCardTemplate};

}  // namespace content
