// The bundle debug list and its line, as the debug toggle makes them: a
// screen canvas with the cache's readiness and space, and one line per
// bundle with its name, state, progress slider and percentage.

#include "content/code/content_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/loading/bundles/debug_bundle_item.h"
#include "game/loading/bundles/debug_bundle_item_list.h"

namespace content {
namespace {

using Vexmo::AssetBundles::DebugBundleItem;
using Vexmo::AssetBundles::DebugBundleItemList;

// Size of one line. Taken about their centres, the three labels fit across it: Name covers -210 to
// -30, Downloaded -5 to 85 and Progress 155 to 205, within -210 to 210.
constexpr float kLineWidth = 420;
constexpr float kLineHeight = 28;

// Makes a text one line high under the parent and returns the component, which the builders store
// in the fields of the item or the list. x shifts the label from its anchor.
engine::Text& Label(engine::GameObject& parent, const char* name, float x, float width) {
    engine::GameObject& label = engine::GameObject::Create(name);
    label.transform().SetParent(&parent.transform(), false);
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {width, kLineHeight};
    rect.SetAnchoredPosition({x, 0});
    return label.AddComponent<engine::Text>();
}

void BuildLine(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().sizeDelta = {kLineWidth, kLineHeight};
    auto& line = root.AddComponent<DebugBundleItem>();
    // The status image sits on the root itself, so it takes the whole 420 by 28 line; the slider
    // is a child as wide but only 4 high.
    line.downloadingStatus = root.AddComponent<engine::Image>();
    line.nameDisplay = Label(root, "Name", -120, 180);
    line.downloadedDisplay = Label(root, "Downloaded", 40, 90);
    line.progressDisplay = Label(root, "Progress", 180, 50);
    engine::GameObject& slider = engine::GameObject::Create("ProgressSlider");
    slider.transform().SetParent(&root.transform(), false);
    slider.AddComponent<engine::RectTransform>().sizeDelta = {kLineWidth, 4};
    line.progressSlider = slider.AddComponent<engine::Slider>();
}

void BuildList(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>();
    auto& list = root.AddComponent<DebugBundleItemList>();
    // This path must match the one the item is registered under below, where the item goes first
    // so that it can be found whenever this builder runs.
    list.bundleItem = engine::Resources::LoadTemplate("AssetBundlesDebug/DebugBundleItem");
    list.readyDisplay = Label(root, "Ready", 0, 160);
    list.spaceDisplay = Label(root, "Space", 0, 220);
    engine::GameObject& lines = engine::GameObject::Create("Lines");
    lines.transform().SetParent(&root.transform(), false);
    lines.AddComponent<engine::RectTransform>().sizeDelta = {kLineWidth, 600};
    // The group stacks its children, so BuildLine sets no position; without spacing, 21 lines of
    // 28 take 588 of the 600.
    lines.AddComponent<engine::VerticalLayoutGroup>();
    list.tf = lines.transform();
    // Parented to the list, so the event system is destroyed along with it.
    engine::GameObject& events = engine::GameObject::Create("EventSystem");
    events.transform().SetParent(&root.transform(), false);
    list.eventSystem = events.AddComponent<engine::EventSystem>();
}

void RegisterBundleDebugTemplates() {
    engine::Resources::RegisterTemplate("AssetBundlesDebug/DebugBundleItem", &BuildLine);
    engine::Resources::RegisterTemplate(std::string(DebugBundleItemList::kTemplatePath), &BuildList);
}

}  // namespace

// The function is local to this file, so this object is the one thing that hands it on to be run.
static const ContentRegistration kBundleDebug{"bundle-debug", &RegisterBundleDebugTemplates};

}  // namespace content
