#pragma once
// The bundle debug list: one line per bundle the manager starts to load, the
// download cache's readiness and its space. Made once per run from the
// template "AssetBundlesDebug/DebugBundleItemList", then shown or hidden.

#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace Vexmo::AssetBundles {

class AssetBundleInfo;
class DebugBundleItem;

class DebugBundleItemList final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the list
    [[nodiscard]] static DebugBundleItemList* Create();
    void SetActive(bool on);
    void ToggleAction();
    void RefreshEventSystem();

public:  // the manager's events
    void HandleBundleDownloadRequestedEvent(AssetBundleInfo& entry);
    void HandleBundleUnloadedEvent(const std::string& id);
    void HandleCacheClearedEvent();

public:  // scene references, settings and state
    static inline bool isCreated = false;
    std::map<std::string, engine::Ref<DebugBundleItem>> items;
    const engine::Template* bundleItem = nullptr;  // one line
    engine::Ref<engine::Transform> tf;             // where the lines go
    engine::Ref<engine::Text> spaceDisplay;
    engine::Ref<engine::Text> readyDisplay;
    engine::Ref<engine::EventSystem> eventSystem;
    bool persistItemsThroughUnloading = false;
    bool visible = true;

    static constexpr std::string_view kTemplatePath = "AssetBundlesDebug/DebugBundleItemList";

    static void ResetForTesting() noexcept { isCreated = false; }
};

}  // namespace Vexmo::AssetBundles
