#include "content/code/ui/popup_templates.h"

#include <memory>
#include <string>

#include "content/code/content_registration.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/preview_gun_position_updater.h"
#include "game/player/hud/ingame_pause.h"
#include "game/player/input/game_pad_window.h"
#include "game/player/look/touch_screen_val.h"
#include "game/player/sensitivity_manager.h"
#include "game/services/policy_launcher.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/conflict_popup.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/popups/popup_options_controller.h"
#include "game/ui/popups/popup_special_offer_controller.h"
#include "game/ui/widgets/basic_slider.h"
#include "game/ui/widgets/basic_slider_control.h"
#include "game/ui/widgets/switch_button.h"

namespace content {
namespace {

constexpr float kSlideSeconds = 0.35f;
// Above or below the interface cameras' view (4 units each side of the
// middle) with the whole window: a popup that slid out keeps its object, and
// its buttons' touch boxes must lie where no finger reaches them.
constexpr float kOffScreenY = 5.0f;
// A popup button's touch box: narrower than the layouts' 0.4 between two
// buttons, and clear of the close button at the window's middle.
constexpr engine::Vector2 kButtonBox{0.3f, 0.2f};
// The popup background's touch box: beyond every camera's view.
constexpr engine::Vector2 kBackgroundBox{1000, 1000};
constexpr int kButtonSlots = 3;  // one more than the largest layout
const char* const kSlotActions[kButtonSlots] = {"DoAction1", "DoAction2", "DoAction3"};

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

template <class Label>
Label& AddLabel(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = Child(parent, name);
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>();
    return object.AddComponent<Label>();
}

// The holder slides along y from `fromY` to `toY` and calls `endEvent` at the end.
engine::SharedClip SlideClip(const std::string& name, float fromY, float toY, const char* endEvent) {
    auto clip = std::make_shared<engine::AnimationClip>(name, kSlideSeconds);
    clip->SetCurve("Holder", engine::TransformProperty::LocalPositionY,
                   engine::AnimationCurve::EaseInOut(0, fromY, kSlideSeconds, toY));
    clip->AddEvent(kSlideSeconds, endEvent);
    return clip;
}

template <class Press = PopupButton>
Press& AddPopupButton(engine::GameObject& object, engine::Component& control, const char* method) {
    // On the pressed layer with a box, so the menu's and the HUD's touch routers reach it.
    object.SetLayer(TouchScreenVal::kPressedLayer);
    object.AddComponent<engine::BoxCollider2D>().size = kButtonBox;
    auto& face = object.AddComponent<engine::SpriteRenderer>();
    auto& press = object.AddComponent<Press>();
    press.button = &face;
    press.control = &control;
    press.methodToCall = method;
    return press;
}

// The slot's press is a popup button, or the offer views' own buy button.
template <class Press = PopupButton>
PopupButtonController& AddSlot(engine::GameObject& parent, engine::Component& view, int index) {
    engine::GameObject& object = Child(parent, "Button" + std::to_string(index));
    Press& press = AddPopupButton<Press>(object, view, kSlotActions[index]);
    Button& button = object.AddComponent<Button>();
    button.bg = press.button;
    button.script = &press;
    button.btnText = &AddLabel<StringLabel>(object, "Text");
    press.buttonText = button.btnText->gameObject();
    engine::GameObject& badge = Child(object, "Sign");
    SignController& sign = badge.AddComponent<SignController>();
    sign.BG = &Child(badge, "BG").AddComponent<engine::SpriteRenderer>();
    sign.text = &AddLabel<StringIconLabel>(badge, "Text");
    auto& slot = object.AddComponent<PopupButtonController>();
    slot.button = &button;
    slot.sign = &sign;
    return slot;
}

void BuildSideWindow(engine::GameObject& holder, PopupGenericController& view) {
    engine::GameObject& object = Child(holder, "AdditionalWindow");
    auto& window = object.AddComponent<AdditionalWindowDataController>();
    window.amountTextMesh = &AddLabel<StringIconLabel>(object, "Amount");
    window.priceTextMesh = &AddLabel<StringIconLabel>(object, "Price");
    window.itemIcon = &Child(object, "Item").AddComponent<engine::SpriteRenderer>();
    window.buttonScript = &AddPopupButton(Child(object, "BuyButton"), view, "ActionAdditional");
    view.additionalWindowsController = &window;
}

// The view on the root with its clip player and helper; its parts go under "Holder".
template <class View>
View& AddViewRoot(engine::GameObject& root) {
    auto& player = root.AddComponent<engine::Animation>();
    player.SetPlayAutomatically(false);
    player.AddClip(SlideClip("SlideInTopPopup", kOffScreenY, 0, "PopupAnimationInEnded"), "SlideInTopPopup");
    player.AddClip(SlideClip("SlideOutTopPopup", 0, kOffScreenY, "PopupAnimationOutEnded"),
                   "SlideOutTopPopup");
    player.AddClip(SlideClip("SlideOutBottomPopup", 0, -kOffScreenY, "PopupAnimationOutEnded"),
                   "SlideOutBottomPopup");
    auto& helper = root.AddComponent<AnimationHelper>();
    auto& view = root.AddComponent<View>();
    root.AddComponent<PopupState>().popup = &view;
    engine::GameObject& holder = Child(root, "Holder");
    helper.anim = &player;
    helper.holder = holder;
    view.animationHelper = &helper;
    return view;
}

engine::GameObject& Holder(engine::Component& view) {
    return view.transform().Find("Holder")->gameObject();
}

void BuildGenericPopup(engine::GameObject& root) {
    auto& view = AddViewRoot<PopupGenericController>(root);
    engine::GameObject& holder = Holder(view);
    engine::GameObject& main = Child(holder, "MainWindow");
    main.AddComponent<engine::SpriteRenderer>();
    view.mainWindow = main;
    view.labels.emplace_back(&AddLabel<StringIconLabel>(main, "Label"));
    view.icons.emplace_back(&Child(main, "Icon").AddComponent<engine::SpriteRenderer>());
    for (int i = 0; i < kButtonSlots; ++i) view.buttons.emplace_back(&AddSlot(main, view, i));
    view.closeButton = &AddPopupButton(Child(main, "Close"), view, "ClosePopup");
    BuildSideWindow(holder, view);
}

// A fixed popup: labels and the authored buttons calling DoAction1, DoAction2, ...
PopupController& BuildFixedPopup(engine::GameObject& root, int labels, int buttons) {
    auto& view = AddViewRoot<PopupController>(root);
    engine::GameObject& main = Child(Holder(view), "MainWindow");
    main.AddComponent<engine::SpriteRenderer>();
    for (int i = 0; i < labels; ++i)
        view.labels.emplace_back(&AddLabel<StringLabel>(main, "Label" + std::to_string(i)));
    for (int i = 0; i < buttons; ++i) view.popupButtons.emplace_back(AddSlot(main, view, i).button);
    AddPopupButton(Child(main, "Close"), view, "ClosePopup");
    return view;
}

// The pause of a mission: the objective above the end-hunt button (left)
// and the resume button (right), the close button at the top right, in the window's units as the generic
// popups' two-button layouts place them; under the window the small pause
// holder with its bar, which the pause places each time it opens.
void BuildExitPopup(engine::GameObject& root) {
    PopupController& view = BuildFixedPopup(root, 1, 2);
    view.labels[0]->transform().SetLocalPosition({0, 0.1f, -0.01f});
    const float buttonX[] = {-0.2f, 0.2f};
    for (size_t i = 0; i < view.popupButtons.size(); ++i)
        view.popupButtons[i]->transform().SetLocalPosition({buttonX[i], -0.27f, 0});
    view.transform().Find("Holder")->Find("MainWindow")->Find("Close")->SetLocalPosition({0.45f, 0.35f, 0});
    engine::GameObject& holder = Child(Holder(view), "MiniPause");
    engine::GameObject& bar = Child(holder, "Bar");
    bar.AddComponent<engine::SpriteRenderer>();
    holder.SetActive(false);
    auto& pause = root.AddComponent<IngamePause>();
    pause.holder = engine::Ref<engine::GameObject>(holder);
    pause.bar = engine::Ref<engine::GameObject>(bar);
}

void BuildLevelUpPopup(engine::GameObject& root) {
    PopupController& view = BuildFixedPopup(root, 3, 0);
    auto clip = std::make_shared<engine::AnimationClip>("LevelUpAnim", 1.0f);
    clip->SetCurve("Holder", engine::TransformProperty::LocalScaleX,
                   engine::AnimationCurve::EaseInOut(0, 0.2f, 0.5f, 1));
    clip->SetCurve("Holder", engine::TransformProperty::LocalScaleY,
                   engine::AnimationCurve::EaseInOut(0, 0.2f, 0.5f, 1));
    clip->AddEvent(1.0f, "PopupAnimationInEnded");
    view.GetComponent<engine::Animation>()->AddClip(clip, "LevelUpAnim");
}

// The switches' pointer travel and the sensitivity track, in window units.
constexpr float kPointerTravel = 0.08f;
constexpr engine::Vector2 kTrackBox{1.4f, 0.2f};
constexpr float kTrackX = 0.27f;  // the middle of the knob's range times the finger's reach

// A widget's object on the touch layer with its box, built inactive: the
// caller switches it on once it is set, for a switch reads its flag and the
// sensitivity setting its slider as they are shown.
engine::GameObject& InactiveTouchObject(engine::GameObject& main, const char* name, engine::Vector3 at,
                                        engine::Vector2 box) {
    engine::GameObject& object = Child(main, name);
    object.SetActive(false);
    object.transform().SetLocalPosition(at);
    object.SetLayer(TouchScreenVal::kPressedLayer);
    object.AddComponent<engine::BoxCollider2D>().size = box;
    return object;
}

SwitchButton& AddSwitch(engine::GameObject& main, const char* name, SwitchButton::SwitchButtonType type,
                        engine::Vector3 at) {
    engine::GameObject& object = InactiveTouchObject(main, name, at, kButtonBox);
    auto& toggle = object.AddComponent<SwitchButton>();
    toggle.type = type;
    toggle.switchSprite = &object.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& pointer = Child(object, "Pointer");
    pointer.AddComponent<engine::SpriteRenderer>();
    toggle.pointer = &pointer.transform();
    toggle.leftPosition = {-kPointerTravel, 0, 0};
    toggle.rightPosition = {kPointerTravel, 0, 0};
    toggle.text = &AddLabel<StringLabel>(object, "Text");
    object.SetActive(true);
    return toggle;
}

// The look-sensitivity slider of `prefsKey`; the setting reads it each time the popup shows.
void AddSensitivitySlider(engine::GameObject& main, const char* name, std::string_view prefsKey,
                          engine::Vector3 at) {
    engine::GameObject& object = InactiveTouchObject(main, name, at, kTrackBox);
    object.AddComponent<engine::SpriteRenderer>();
    auto& slider = object.AddComponent<BasicSlider>();
    // The scene has no published interface camera: a menu's popup is seen through the menu's.
    if (const MainMenuController* menu = MainMenuController::instance.Get(); menu && menu->popupCamera) {
        slider.cam = menu->popupCamera;
        slider.sliderCenter = &menu->popupCamera->transform();
    }
    engine::GameObject& knob = Child(object, "Knob");
    knob.AddComponent<engine::SpriteRenderer>();
    slider.t = &knob.transform();
    auto& control = object.AddComponent<BasicSliderControl>();
    control.slider = &slider;
    auto& setting = object.AddComponent<SensitivityManager>();
    setting.sensitivitySlider.emplace(control);
    // A number, not a translated text: the setting writes it itself.
    engine::GameObject& percent = Child(object, "Percent");
    setting.label = &percent.AddComponent<engine::TextMesh>();
    percent.AddComponent<engine::MeshRenderer>();
    setting.prefsKey = std::string(prefsKey);
    object.SetActive(true);
}

// The options forms carry the music and sound switches, the look-sensitivity
// slider of their input (touch, or the gamepad's on the gamepad form) and the
// games-service sign-in button.
void BuildOptionsPopup(engine::GameObject& root, int buttons) {
    PopupController& view = BuildFixedPopup(root, 1, buttons);
    engine::GameObject& main = view.transform().Find("Holder")->Find("MainWindow")->gameObject();
    auto& options = root.AddComponent<PopupOptionsController>();
    options.AndroidBlock = Child(main, "AndroidBlock");
    options.iOSBlock = Child(main, "iOSBlock");
    options.iOSBlock->SetActive(false);
    engine::GameObject& signIn = Child(*options.AndroidBlock, "GoogleButton");
    AddPopupButton(signIn, options, "GoogleAction");
    options.googleText = &AddLabel<StringLabel>(signIn, "Text");
    AddSwitch(main, "MusicSwitch", SwitchButton::SwitchButtonType::Music, {-0.5f, 0.5f, 0});
    AddSwitch(main, "SoundSwitch", SwitchButton::SwitchButtonType::Sound, {0.5f, 0.5f, 0});
    const bool gamepad = buttons > 0;
    if (!gamepad) {
        // The way to the gamepad's options; their OK button leads back here.
        engine::GameObject& toGamepad = Child(main, "GamepadButton");
        toGamepad.transform().SetLocalPosition({0, -1.0f, 0});
        AddPopupButton(toGamepad, root.AddComponent<GamePadWindow>(), "SwitchState");
    }
    // The privacy policy, opened in the system browser from either form.
    engine::GameObject& policy = Child(main, "PrivacyPolicyButton");
    policy.transform().SetLocalPosition({0, -1.5f, 0});
    AddPopupButton(policy, root.AddComponent<Vexmo::Other::Info::PolicyLauncher>(), "OpenPolicy");
    AddSensitivitySlider(main, gamepad ? "SensitivityGamePadSlider" : "SensitivitySlider",
                         gamepad ? SensitivityManager::kGamePadKey : SensitivityManager::kTouchKey,
                         {kTrackX, -0.5f, 0});
}

void BuildConflictPopup(engine::GameObject& root) {
    auto& view = AddViewRoot<ConflictPopup>(root);
    engine::GameObject& main = Child(Holder(view), "MainWindow");
    view.mainWindow = main;
    for (int i = 0; i < 8; ++i)
        view.labels.emplace_back(&AddLabel<StringIconLabel>(main, "Label" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) view.buttons.emplace_back(&AddSlot(main, view, i));
}

void BuildSpecialOffer(engine::GameObject& root) {
    auto& view = AddViewRoot<PopupSpecialOfferController>(root);
    auto& player = *view.GetComponent<engine::Animation>();
    player.AddClip(SlideClip("SlideInTopOfferPopup", kOffScreenY, 0, "PopupAnimationInEnded"),
                   "SlideInTopOfferPopup");
    // The offer's buy, close and purchase all close it with this clip.
    player.AddClip(SlideClip("SlideOutTopOfferPopup", 0, kOffScreenY, "PopupAnimationOutEnded"),
                   "SlideOutTopOfferPopup");
    engine::GameObject& holder = Holder(view);
    view.holder = holder;
    view.shopPos = {0, -0.1f, 0};
    engine::GameObject& main = Child(holder, "MainWindow");
    view.shopHideableObjects = Child(main, "PopupOnly");
    view.texts.emplace_back(&AddLabel<StringIconLabel>(main, "Label"));
    view.icons.emplace_back(&Child(main, "Icon").AddComponent<engine::SpriteRenderer>());
    for (int i = 0; i < 2; ++i)
        view.meshes.emplace_back(
            &Child(main, "Mesh" + std::to_string(i)).AddComponent<engine::MeshRenderer>());
    for (int i = 0; i < 2; ++i) {
        PopupButtonController& slot = AddSlot<SpecialOfferButton>(main, view, i);
        view.buttons.emplace_back(&slot);
        view.specialOfferButtons.emplace_back(slot.gameObject().GetComponent<SpecialOfferButton>());
    }
    AddPopupButton(Child(*view.shopHideableObjects, "Close"), view, "ClosePopup");
    // The offered gun's preview follows the plane that shows it.
    view.gunRTPlane = Child(main, "GunPlane");
    view.gunRTPlane->AddComponent<PreviewGunPositionUpdater>();
    auto& camera = Child(main, "GunCamera").AddComponent<PopupGunOfferCamera>();
    camera.holder = holder.transform();
    view.gunOfferCamera = &camera;
}

void BuildPopupHelper(engine::GameObject& root) {
    auto& manager = root.AddComponent<PopupHelper>();
    engine::GameObject& blend = Child(root, "BlendBG");
    blend.transform().SetLocalPosition({0, 0, manager.normalZ});
    manager.BlendBG = &blend.AddComponent<engine::MeshRenderer>();
    engine::GameObject& quad = Child(blend, "BlurBG");
    auto& quadRenderer = quad.AddComponent<engine::MeshRenderer>();
    quadRenderer.SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    quadRenderer.sharedMaterial()->SetColor({0, 0, 0, 0});
    manager.blurBGRenderer = &quadRenderer;
    // Shown only while a popup is up, the darkening takes every touch meant
    // for what lies behind it; the popup's own buttons lie nearer the camera.
    quad.SetLayer(TouchScreenVal::kPressedLayer);
    quad.AddComponent<engine::BoxCollider2D>().size = kBackgroundBox;
    blend.SetActive(false);
    manager.exitPopup = engine::Resources::LoadTemplate("ExitPopup");
    manager.levelUpPopup = engine::Resources::LoadTemplate("LevelUpPopup");
    manager.optionsPopup = engine::Resources::LoadTemplate("OptionsPopup");
    manager.optionsPopupGamepad = engine::Resources::LoadTemplate("OptionsPopupGamepad");
    manager.raterPopup = engine::Resources::LoadTemplate("RaterPopup");
    manager.conflictPopup = engine::Resources::LoadTemplate("ConflictPopup");
}

}  // namespace

void RegisterPopupTemplates() {
    engine::Resources::RegisterTemplate("PopupHelper", &BuildPopupHelper);
    engine::Resources::RegisterTemplate("GenericPopup", &BuildGenericPopup);
    engine::Resources::RegisterTemplate("GenericPopupSpecial", &BuildGenericPopup);
    engine::Resources::RegisterTemplate("ExitPopup", &BuildExitPopup);
    engine::Resources::RegisterTemplate("LevelUpPopup", &BuildLevelUpPopup);
    engine::Resources::RegisterTemplate("OptionsPopup",
                                        [](engine::GameObject& root) { BuildOptionsPopup(root, 0); });
    engine::Resources::RegisterTemplate("OptionsPopupGamepad",
                                        [](engine::GameObject& root) { BuildOptionsPopup(root, 1); });
    engine::Resources::RegisterTemplate("ConflictPopup", &BuildConflictPopup);
    engine::Resources::RegisterTemplate("SpecialOffer", &BuildSpecialOffer);
    engine::Resources::RegisterTemplate("SpecialOfferShop", &BuildSpecialOffer);  // the shop strips' card
}

static const ContentRegistration kPopups{"popups", &RegisterPopupTemplates};

}  // namespace content
