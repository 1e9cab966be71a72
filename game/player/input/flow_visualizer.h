#pragma once
// The gamepad focus marker: follows the focused item's navigation position,
// and parks off screen without a focus or with gamepad play off.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "game/core/registry_entry.h"
#include "game/player/input/i_flow_item.h"

class FlowVisualizer final : public engine::Component {
public:
    static constexpr engine::Vector2 kParked{0, -1000};

public:  // engine callbacks
    void OnConstruct() override { Set(nullptr); }
    void FrameUpdate() override;

public:  // commands
    void Set(IFlowItem* item);

public:  // settings and state
    engine::Ref<engine::Transform> indicator;
    engine::Ref<engine::TextMesh> prioDisplay;  // the marker moves only when it exists
    std::string currentItemString;
    std::vector<std::string> itemNames;

private:
    void MoveTo(engine::Vector2 position);
    std::optional<RegistryEntry<IFlowItem>> currentItem;
};
