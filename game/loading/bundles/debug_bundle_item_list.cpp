/*
 * Mirrors the bundle manager's activity as rows on screen. The manager's events drive it: a
 * requested download adds a row under the bundle's id, an unload or a cleared cache takes rows
 * away, and the rows then refresh themselves. The map of rows decides whether a bundle is already
 * listed, so it has to change together with the row objects. Each frame the list itself updates
 * only the cache's state and space.
 */
#include "game/loading/bundles/debug_bundle_item_list.h"

#include "engine/bundles/caching.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/loading/bundles/asset_bundle_helper.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/debug_bundle_item.h"

namespace Vexmo::AssetBundles {

namespace {
constexpr float kEventSystemCheckSeconds = 1;
constexpr std::int64_t kBytesPerMB = 1000000;
}  // namespace

static const StaticReset kReset{"DebugBundleItemList", &DebugBundleItemList::ResetForTesting};

// Sets isCreated but doesn't read it: a caller that wants a single list has to test the flag
// first.
DebugBundleItemList* DebugBundleItemList::Create() {
    DebugBundleItemList* list = AssetBundleHelper::Spawn<DebugBundleItemList>(kTemplatePath, 0, 0, 0);
    isCreated = true;
    return list;
}

void DebugBundleItemList::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // InvokeRepeating in OnConstruct looks the method up by this text, so the two strings must
    // stay the same.
    table.Add("RefreshEventSystem", &DebugBundleItemList::RefreshEventSystem);
}

void DebugBundleItemList::OnConstruct() {
    AssetBundleManager::BundleDownloadRequestedEvent.Add(
        *this, &DebugBundleItemList::HandleBundleDownloadRequestedEvent);
    AssetBundleManager::BundleUnloadedEvent.Add(*this, &DebugBundleItemList::HandleBundleUnloadedEvent);
    AssetBundleManager::CacheClearedEvent.Add(*this, &DebugBundleItemList::HandleCacheClearedEvent);
    InvokeRepeating("RefreshEventSystem", kEventSystemCheckSeconds, kEventSystemCheckSeconds);
}

// Takes back each subscription made in OnConstruct; a handler added there needs its counterpart
// here, as the manager's events outlive the list.
void DebugBundleItemList::OnRemoved() {
    AssetBundleManager::BundleDownloadRequestedEvent.Remove(
        *this, &DebugBundleItemList::HandleBundleDownloadRequestedEvent);
    AssetBundleManager::BundleUnloadedEvent.Remove(*this, &DebugBundleItemList::HandleBundleUnloadedEvent);
    AssetBundleManager::CacheClearedEvent.Remove(*this, &DebugBundleItemList::HandleCacheClearedEvent);
}

void DebugBundleItemList::SetActive(bool on) {
    gameObject().SetActive(on);
}

void DebugBundleItemList::ToggleAction() {
    visible = !visible;
    // Only the rows are switched, so the list object goes on handling events while they are
    // hidden. Rows added later take their state from visible.
    for (const auto& [id, item] : items)
        if (DebugBundleItem* line = item.Get()) line->gameObject().SetActive(visible);
}

void DebugBundleItemList::RefreshEventSystem() {
    engine::EventSystem* own = eventSystem.Get();
    if (own == nullptr) return;
    engine::EventSystem* current = engine::EventSystem::current();
    // The list's own event system runs only while no other one is current; counting itself as
    // current keeps it from switching itself off at the next check.
    own->SetEnabled(current == nullptr || current == own);
}

void DebugBundleItemList::HandleBundleDownloadRequestedEvent(AssetBundleInfo& entry) {
    // A bundle requested again keeps its first row.
    if (items.contains(entry.id) || bundleItem == nullptr) return;
    engine::GameObject& line = engine::Instantiate(*bundleItem);
    if (engine::Transform* parent = tf.Get()) line.transform().SetParent(parent, false);
    DebugBundleItem* item = line.GetComponent<DebugBundleItem>();
    if (item == nullptr) item = &line.AddComponent<DebugBundleItem>();
    // The row shares ownership of its entry, so it takes the catalogue's pointer and not the
    // event's reference. It is set here, before the row's first frame, which reads it.
    item->bundleInfo = AssetBundleManager::GetConfig().Find(entry.id);
    line.SetActive(visible);
    items.emplace(entry.id, *item);
}

void DebugBundleItemList::HandleBundleUnloadedEvent(const std::string& id) {
    if (persistItemsThroughUnloading) return;
    const auto found = items.find(id);
    if (found == items.end()) return;
    if (DebugBundleItem* line = found->second.Get()) engine::Destroy(line->gameObject());
    items.erase(found);
}

// Clears every row, whatever persistItemsThroughUnloading says.
void DebugBundleItemList::HandleCacheClearedEvent() {
    for (const auto& [id, item] : items)
        if (DebugBundleItem* line = item.Get()) engine::Destroy(line->gameObject());
    items.clear();
}

void DebugBundleItemList::FrameUpdate() {
    if (engine::Text* ready = readyDisplay.Get())
        ready->text = engine::Caching::ready() ? "READY" : "NOT READY";
    if (engine::Text* space = spaceDisplay.Get())
        space->text = std::to_string(engine::Caching::spaceOccupied() / kBytesPerMB) + "MB/" +
                      std::to_string(engine::Caching::maximumAvailableDiskSpace() / kBytesPerMB) + "MB";
}

}  // namespace Vexmo::AssetBundles
