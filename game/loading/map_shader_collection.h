#pragma once
// The shader-variant collections to warm after one map has loaded. Declared
// at namespace level so that the serialised dictionaries can hold it without
// the map loader; the loader names it `LoadNextMap::MapShaderCollection`
// through an alias. Held by shared_ptr: dictionaries refer to it, they do not own it.

#include <memory>
#include <vector>

#include "engine/graphics/shader_variant_collection.h"

struct MapShaderCollection {
    std::vector<std::shared_ptr<engine::ShaderVariantCollection>> shaderVariants;  // in warming order
};
