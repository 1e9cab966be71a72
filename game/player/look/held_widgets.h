#pragma once
// The widgets the fingers of a touch router hold: finger id → widget, the
// widget's layer when the finger went down, and where the widget last heard
// of the finger. Room for ten fingers is made once, so routing allocates
// nothing while at most ten fingers hold widgets.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/vector2.h"
#include "game/core/registry_entry.h"
#include "game/player/look/touch_target.h"

struct TouchData {
    RegistryEntry<ITouchTarget> script;
    int layer = 0;
    engine::Vector2 lastPosition;
};

class HeldWidgets {
public:
    static constexpr std::size_t kFingerCapacity = 10;

    HeldWidgets() { held.reserve(kFingerCapacity); }

    // Adds or replaces the finger's entry.
    void Add(int fingerId, ITouchTarget& script, int layer, engine::Vector2 position) {
        if (TouchData* owned = Find(fingerId)) {
            *owned = TouchData{RegistryEntry<ITouchTarget>(script), layer, position};
            return;
        }
        held.emplace_back(fingerId, TouchData{RegistryEntry<ITouchTarget>(script), layer, position});
    }
    [[nodiscard]] TouchData* Find(int fingerId) {
        for (auto& [finger, data] : held) {
            if (finger == fingerId) return &data;
        }
        return nullptr;
    }
    // Removes the finger's entry and hands it over.
    [[nodiscard]] std::optional<TouchData> Take(int fingerId) {
        const auto it =
            std::find_if(held.begin(), held.end(), [fingerId](const auto& e) { return e.first == fingerId; });
        if (it == held.end()) return std::nullopt;
        TouchData taken = std::move(it->second);
        held.erase(it);
        return taken;
    }
    // Empties the table first: a widget told of its release may route back
    // into the router.
    [[nodiscard]] std::vector<std::pair<int, TouchData>> TakeAll() {
        std::vector<std::pair<int, TouchData>> all = std::move(held);
        held.clear();
        held.reserve(kFingerCapacity);
        return all;
    }
    [[nodiscard]] std::size_t size() const noexcept { return held.size(); }

private:
    std::vector<std::pair<int, TouchData>> held;
};
