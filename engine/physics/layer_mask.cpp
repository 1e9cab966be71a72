/*
 * Keeps the names of the 32 layers and turns them into layer numbers and cast masks. Lookups and
 * SetLayerName share the one table behind Names() without a lock, so a rename must not run
 * alongside lookups on other threads.
 */
#include "engine/physics/layer_mask.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

// Layer 17 is the game's terrain: its casts name it "Terrain" in some places
// and use the number in others, so the two must agree.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on the first call, so static initialisers elsewhere can already use it. Slots not set
    // here stay empty, meaning unnamed.
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> table;
        table[0] = "Default";
        table[1] = "TransparentFX";
        table[2] = "Ignore Raycast";
        table[4] = "Water";
        table[5] = "UI";
        table[17] = "Terrain";
        return table;
    }();
    return names;
}

constexpr bool IsBuiltIn(int layer) noexcept {
    // Must match the engine's names in the table above. 17 is left out, so SetLayerName may still
    // rename it.
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) noexcept {
    // Without this an empty name would match the first unnamed slot.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[static_cast<size_t>(layer)] == layerName) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) noexcept {
    unsigned bits = 0;
    for (std::string_view layerName : layerNames) {
        const int layer = NameToLayer(layerName);
        // Unknown names come back as -1, which is no valid shift. "Water" and "UI" give 16 + 32 =
        // 48; the bits are unsigned so that layer 31 can use the top one.
        if (layer >= 0) bits |= 1u << layer;
    }
    return static_cast<int>(bits);
}

void LayerMask::SetLayerName(int layer, std::string layerName) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::out_of_range("Layer " + std::to_string(layer) + " is outside 0..31");
    }
    if (IsBuiltIn(layer)) {
        throw std::logic_error("Layer " + std::to_string(layer) + " is built in and keeps its name");
    }
    Names()[static_cast<size_t>(layer)] = std::move(layerName);
}

}  // namespace engine
