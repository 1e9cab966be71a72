#pragma once
// The relay of the scene "Blank": loads the scene named in
// Global::levelToLoad, warms the shader collections registered for the
// selected mission's map one per frame once it is in, and opens the waiting
// loader screen when the next scene is the menu. It survives the load it
// starts, then destroys itself.

#include <memory>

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

private:
    // Warms the selected map's collections that are not warm yet, a frame each.
    engine::Routine WarmSelectedMap();
};
