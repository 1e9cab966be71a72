#include "content/code/menus/special_offer_parts.h"

#include <memory>
#include <string>

#include "content/code/content_registration.h"
#include "content/code/menus/menu_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/constants.h"
#include "game/data/string_label.h"
#include "game/economy/shop_contents.h"
#include "game/economy/special_offer_manager.h"
#include "game/menus/gun_rotation.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/special_offer_button.h"
#include "game/menus/special_offer_cam.h"
#include "game/menus/special_offer_slider.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/widgets/basic_button.h"

namespace content {
namespace {

using menu_parts::Material;
using menu_parts::Node;
using menu_parts::Text;

// The banner rests just past the right edge of the menu camera's view (8
// units high, 16:9: 7.1 units from the middle) and slides this far in.
constexpr float kBannerHiddenX = 8.4f;
constexpr float kBannerSlideX = -2.6f;
constexpr engine::Vector2 kBannerSize{2.4f, 0.9f};
// The offer camera's anchors follow the gun page's turntables, one per gun group.
constexpr float kTurntableStep = 4.0f;
const engine::Vector3 kAnchorOffset{0, 0.3f, -2.5f};
const engine::Vector3 kShopPosition{0, -40, 0};
const engine::Vector3 kPopupPosition{0, 40, 0};

void BuildBanner(engine::GameObject& root) {
    auto& banner = root.AddComponent<SpecialOfferSlider>();
    banner.startX = kBannerHiddenX;
    banner.moveOffset = kBannerSlideX;
    banner.sliderText2 = Text(root.transform(), "Title", {0, 0.2f, -0.01f});
    banner.sliderText = Text(root.transform(), "Countdown", {0, -0.2f, -0.01f});
    // The whole banner is its tap area.
    root.SetLayer(TouchScreenVal::kPressedLayer);
    auto& face = root.AddComponent<engine::SpriteRenderer>();
    face.SetSharedMaterial(Material());
    root.AddComponent<engine::BoxCollider2D>().size = kBannerSize;
    auto& tap = root.AddComponent<BasicButton>();
    tap.button = face;
    tap.control = banner;
    tap.methodToCall = "ShowSpecialOfferPopup";
}

// The running offer's card in front of a gold or diamond strip: its buttons
// hand their drags to the strip.
engine::GameObject* OfferCardOnStrip(engine::GameObject* current, Roller& strip) {
    engine::GameObject* card = SpecialOfferManager::ShowOfferInShop(
        current, SpecialOfferManager::GetCurrentOfferID(), strip.transform());
    if (card == nullptr) return nullptr;
    for (SpecialOfferButton* button : card->GetComponentsInChildren<SpecialOfferButton>(true))
        button->SetRoller(&strip);
    return card;
}

void RegisterOfferParts() {
    engine::Resources::RegisterTemplate(SpecialOfferSlider::kResourceName, &BuildBanner);
    OfferRoller::showOfferInShop = &OfferCardOnStrip;
    // At registration, so a test that records the menu's page calls replaces it.
    MainMenuController::pages.setOfferCanShow = &SpecialOfferSlider::SetCanShow;
}

}  // namespace

void BuildSpecialOfferParts(engine::GameObject& menuRoot) {
    engine::GameObject& object = Node(menuRoot.transform(), "SpecialOfferCam", kPopupPosition);
    auto& cam = object.AddComponent<SpecialOfferCam>();
    cam.shopPos = kShopPosition;
    cam.popupPos = kPopupPosition;
    engine::GameObject& holder = Node(object.transform(), "PreviewHolder");
    holder.SetActive(false);
    holder.AddComponent<GunRotation>();  // the offered gun turns while it is shown
    cam.previewHolder = holder;
    engine::GameObject& anchors = Node(object.transform(), "Anchors");
    cam.specialOfferCamPos.emplace_back();  // gun numbers start at 1
    for (int group = 0; group < Constants::gunCount; ++group) {
        const engine::Vector3 at =
            engine::Vector3{kTurntableStep * static_cast<float>(group), 0, 0} + kAnchorOffset;
        cam.specialOfferCamPos.emplace_back(
            Node(anchors.transform(), "Gun" + std::to_string(group + 1), at).transform());
    }
    auto& camera = Node(anchors.transform(), "OfferGunCamera").AddComponent<engine::Camera>();
    camera.SetEnabled(false);
    cam.offerGunCam = camera;
    cam.offerRtMat = Material();
    if (GunSelectionController* page = GunSelectionController::instance.Get()) {
        cam.cameraController = page->gunSelecionCameraController;
        cam.gunBundleManager = page->gunBundleManager;
    }
}

static const ContentRegistration kOfferParts{"menus-offer", &RegisterOfferParts};

}  // namespace content
