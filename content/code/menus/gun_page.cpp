#include "content/code/menus/gun_page.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "content/code/content_registration.h"
#include "content/code/menus/gun_purchase.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/constants.h"
#include "game/data/string_label.h"
#include "game/economy/shop_controller.h"
#include "game/loading/bundles/download_assistant.h"
#include "game/loading/bundles/gun_page_bundle_manager.h"
#include "game/menus/gun_paginator_helper.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/menus/gun_status_helper.h"
#include "game/menus/gun_swipe.h"
#include "game/menus/main_menu_controller.h"
#include "game/ui/tutorial/tutorial_notifier_helper.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/paginator_element.h"

namespace content {
namespace {

// The page of the menu scene built last; the menu's start reaches it here.
engine::Ref<GunSelectionController> builtPage;

void InitGunSelection() {
    if (GunSelectionController* page = builtPage.Get()) {
        page->Init();
        page->gameObject().SetActive(true);
    }
}

constexpr float kDotSpacing = 0.4f;     // scene units between paginator dots
constexpr float kTurntableStep = 4.0f;  // the camera's x per gun group

GunSelecionCameraController& BuildCameraRow(engine::GameObject& cameraPanel) {
    auto& camera = cameraPanel.AddComponent<GunSelecionCameraController>();
    camera.cameraHolder = GunPageNode(cameraPanel.transform(), "CameraHolder").transform();
    engine::GameObject& row = GunPageNode(cameraPanel.transform(), "Turntables");
    for (int group = 0; group < Constants::gunCount; ++group) {
        engine::GameObject& table = GunPageNode(row.transform(), "Turntable", {kTurntableStep * group, 0, 0});
        table.SetActive(false);
        auto& rotation = table.AddComponent<GunSelectionRotation>();
        rotation.RotationPivot = GunPageNode(table.transform(), "Pivot");
        camera.rotators.emplace_back(rotation);
    }
    // A turntable shows the placeholder until the page's bundle manager has
    // loaded its gun's model, which it does when the page or the offer camera
    // selects the gun.
    camera.fakeTemplate = engine::Resources::LoadTemplate(kGunPlaceholderModel);
    return camera;
}

// The gun models' bundles, one per group, with the page's download widget
// (hidden while no download is offered or followed).
Vexmo::AssetBundles::GunPageBundleManager& BuildBundles(engine::GameObject& pageObject,
                                                        GunSelecionCameraController& camera,
                                                        GunSelectionController& page) {
    auto& bundles = pageObject.AddComponent<Vexmo::AssetBundles::GunPageBundleManager>();
    bundles.gunSelectionCameraController = camera;
    bundles.gunController = page;
    engine::GameObject& widgetObject = GunPageNode(pageObject.transform(), "GunDownload", {0, -2.6f, -0.1f});
    auto& widget = widgetObject.AddComponent<Vexmo::AssetBundles::DownloadAssistant>();
    widget.statusLabel = GunPageText(widgetObject.transform(), "Status");
    widgetObject.SetActive(false);
    bundles.downloadAssistant = widget;
    // Built now, not at the menu's start: the store may open the page first.
    bundles.Init();
    return bundles;
}

GunPaginatorHelper& BuildDots(engine::GameObject& paginatorPanel, engine::GameObject& namePanel) {
    auto& dots = paginatorPanel.AddComponent<GunPaginatorHelper>();
    dots.paginatorElements.resize(Constants::gunCount);
    const float left = -kDotSpacing * (Constants::gunCount - 1) / 2;
    for (int group = 0; group < Constants::gunCount; ++group) {
        engine::GameObject& dot =
            GunPageNode(paginatorPanel.transform(), "Dot", {left + kDotSpacing * group, 0, 0});
        dots.paginatorElements[static_cast<std::size_t>(group)].sprite =
            dot.AddComponent<engine::SpriteRenderer>();
    }
    dots.gunName = GunPageText(namePanel.transform(), "GunName");
    return dots;
}

}  // namespace

engine::GameObject& GunPageNode(engine::Transform& parent, const char* name, engine::Vector3 at) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

StringLabel& GunPageText(engine::Transform& parent, const char* name, engine::Vector3 at) {
    engine::GameObject& object = GunPageNode(parent, name, at);
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    return object.AddComponent<StringLabel>();
}

void BuildGunPage(const std::map<std::string, engine::GameObject*>& panels) {
    engine::GameObject& window = *panels.at("gunWindow");
    // Activated by the menu's start, once the record is read, so the opening
    // rules see the player's guns.
    engine::GameObject& pageObject = GunPageNode(window.transform(), "GunPage");
    pageObject.SetActive(false);
    auto& page = pageObject.AddComponent<GunSelectionController>();
    // Switched on once a menu scene has read the record: the menu's side
    // tracks of the tutorial place their clouds then.
    pageObject.AddComponent<TutorialNotifierHelper>();

    auto& strip = GunPageNode(window.transform(), "GunStatus").AddComponent<GunStatusHelper>();
    strip.statusText = GunPageText(strip.transform(), "StatusText");
    auto& lock = GunPageNode(strip.transform(), "MapLock").AddComponent<engine::SpriteRenderer>();
    lock.SetVisible(false);
    strip.importLockRenderer = lock;
    page.gunStatusHelper = strip;
    page.actionLabel = GunPageText(window.transform(), "ActionLabel");
    page.gunPaginatorHelper = BuildDots(*panels.at("gunPaginator"), *panels.at("gunName"));

    GunSelecionCameraController& camera = BuildCameraRow(*panels.at("gunCamera"));
    camera.Init(page);
    page.gunSelecionCameraController = camera;
    page.gunBundleManager = BuildBundles(pageObject, camera, page);

    BuildGunPurchase(page, camera, window);

    auto& swipe = GunPageNode(window.transform(), "GunSwipe").AddComponent<GunSwipe>();
    swipe.gunSelectionController = page;

    builtPage = page;
    GunSelectionController::instance = page;  // the store may open the page before the menu's start
    ShopController::weaponPageOpener = &GunSelectionController::OpenOnGroup;
}

void WireGunPageButtons(const std::map<std::string, BasicButton*>& buttons) {
    GunSelectionController* page = GunSelectionController::instance.Get();
    if (page == nullptr) return;
    const auto arrow = [&buttons](const char* name) {
        const auto found = buttons.find(name);
        auto* pager = found != buttons.end() ? dynamic_cast<PaginationButton*>(found->second) : nullptr;
        if (pager == nullptr)
            throw std::runtime_error(std::string("No gun page arrow \"") + name + "\" in \"ui/menu-layout\"");
        return engine::Ref<PaginationButton>(*pager);
    };
    page->previousButton = arrow("GunPrevBtn");
    page->nextButton = arrow("GunNextBtn");
}

// At registration, so a test that records the menu's page calls replaces it.
static const ContentRegistration kGunPage{
    "menus-gun", [] { MainMenuController::pages.initGunSelection = &InitGunSelection; }};

}  // namespace content
