#pragma once
// Physics layers: every object carries one int layer (0..31), and casts
// filter by a 32-bit mask with bit n for layer n. The names of the layers are
// a process-wide table, as a project's settings are: the engine's built-in
// names, the game's own, and any that content adds.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() noexcept = default;
    constexpr LayerMask(int bits) noexcept
        : value(bits) {}  // NOLINT(google-explicit-constructor): masks read as ints
    constexpr operator int() const noexcept { return value; }  // NOLINT(google-explicit-constructor)

public:  // names
    // The lowest layer with that name, or -1; unnamed layers are never found.
    [[nodiscard]] static int NameToLayer(std::string_view layerName) noexcept;
    // The layer's name; empty for an unnamed layer or one outside 0..31.
    [[nodiscard]] static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> layerNames) noexcept;
    template <class... Names>
    [[nodiscard]] static int GetMask(const Names&... layerNames) noexcept {
        return GetMask({std::string_view(layerNames)...});
    }
    // Names a user layer (an empty name clears it). The engine's built-in
    // layers keep their names: renaming one is a logic_error, and a layer
    // outside 0..31 is out_of_range.
    static void SetLayerName(int layer, std::string layerName);

public:  // tests
    [[nodiscard]] static constexpr bool Contains(int mask, int layer) noexcept {
        return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
    }

public:
    int value = 0;
};

}  // namespace engine
