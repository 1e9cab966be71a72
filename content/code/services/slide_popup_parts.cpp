/*
 * Makes the parts that the sliding popups share: plain children, translated labels, touch buttons
 * and the player with its slide clips. Buttons and labels are built on the same child helper, and
 * a button carries a label as its own child. The clips move a child named "Holder", which the
 * caller has to create under the root that gets the player.
 */
#include "content/code/services/slide_popup_parts.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/popups/basic_popup_controller.h"

namespace content {
namespace {

// A button's touch box in popup units: the popups' buttons stand 0.36 apart,
// so neighbours do not share a point.
constexpr engine::Vector2 kButtonTouchBox{0.3f, 0.2f};

}  // namespace

engine::GameObject& PopupChild(engine::GameObject& parent, const std::string& name,
                               engine::Vector3 position) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(position);
    return child;
}

StringLabel& AddPopupLabel(engine::GameObject& parent, const PopupLabelLayout& layout) {
    engine::GameObject& object = PopupChild(parent, layout.name, layout.position);
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>();
    auto& label = object.AddComponent<StringLabel>();
    label.id = layout.textId;
    return label;
}

void AddPopupButton(engine::GameObject& parent, const PopupButtonLayout& layout, engine::Component& control) {
    engine::GameObject& object = PopupChild(parent, layout.name, layout.position);
    // On the pressed layer with a box, so the menu's and the HUD's touch routers reach it.
    object.SetLayer(TouchScreenVal::kPressedLayer);
    // With buttons side by side 0.36 apart, a box 0.3 wide reaches 0.15 to either side and leaves
    // a gap of 0.06.
    object.AddComponent<engine::BoxCollider2D>().size = kButtonTouchBox;
    auto& press = object.AddComponent<PopupButton>();
    press.button = &object.AddComponent<engine::SpriteRenderer>();
    press.control = &control;
    // The method is a name from the layout file, so renaming it in the control's class means
    // changing the data too.
    press.methodToCall = layout.method;
    // The small negative z puts the text just in front of the button's sprite.
    press.buttonText = AddPopupLabel(object, {"Text", layout.textId, {0, 0.005f, -0.01f}}).gameObject();
}

engine::Animation& AddSlideClips(engine::GameObject& root, const std::vector<PopupSlideLayout>& slides) {
    auto& player = root.AddComponent<engine::Animation>();
    // Keeps the popup still until a clip is asked for by name.
    player.SetPlayAutomatically(false);
    for (const PopupSlideLayout& slide : slides) {
        // The height eases from fromY to toY over the clip's whole length: from 2 to 0 in 0.5
        // seconds, it passes 1 at 0.25.
        auto clip = std::make_shared<engine::AnimationClip>(slide.name, slide.seconds);
        clip->SetCurve("Holder", engine::TransformProperty::LocalPositionY,
                       engine::AnimationCurve::EaseInOut(0, slide.fromY, slide.seconds, slide.toY));
        // The event sits at the clip's last moment; an empty name adds none.
        if (!slide.endEvent.empty()) clip->AddEvent(slide.seconds, slide.endEvent);
        player.AddClip(clip, slide.name);
    }
    return player;
}

}  // namespace content
