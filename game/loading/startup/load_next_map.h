#pragma once
// The relay of the scene "Blank": loads the scene named in
// Global::levelToLoad, warms the shader collections registered for the
// selected mission's map one per frame once it is in, and opens the waiting
// loader screen when the next scene is the menu. A map that cannot be built
// gives back the energy its launch spent and the menu loads instead. It
// survives the load it starts, then destroys itself.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/dictionary_int_map_shader_collection.h"
#include "game/loading/map_shader_collection.h"

class LoadNextMap final : public engine::Component {
public:
    using MapShaderCollection = ::MapShaderCollection;

public:  // engine callbacks
    void OnFirstFrame() override;

public:  // routines
    engine::Routine Relay();
    // The selected map's bundles ("map<levelID>"), then the common ones
    // ("mapcommon"), each only when not loaded yet, one after the other.
    // The relay does not run it: the maps ship with the game.
    engine::Routine LoadMapAssets();

public:
    DictionaryIntMapShaderCollection mapShaderCollections;  // by map level id

    // The energy the launch of the map being loaded spent, set by the launch:
    // given back when the map cannot be built, forgotten once it is in.
    static inline int launchEnergy = 0;
    static void ResetForTesting() noexcept { launchEnergy = 0; }

private:
    // The failed map's way back: the energy returned and saved, the menu loaded.
    engine::Routine BackToMenu(const std::string& failedScene);
    // Warms the selected map's collections that are not warm yet, a frame each.
    engine::Routine WarmSelectedMap();
};
