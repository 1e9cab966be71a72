#pragma once
// The hit zones of a demo target's skinned mesh by name. The registry's tag
// list is the game's, read when the registry starts; the demo scene names its
// zones "body" and "head" (the shooter kills on "head"), so this component
// adds those names to the list when missing and tags its mesh's triangles
// with their indices. It is created after the registry, so its start comes
// after the list is read.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class DRCM;

class DemoZoneTags final : public engine::Component {
public:
    enum class Zone { body = 0, head = 1 };

public:  // engine callbacks
    void OnConstruct() override;

public:  // the tag index of a zone name, added to the registry's list when missing
    static int TagIndex(const char* name);

public:  // scene data
    engine::Ref<DRCM> mesh;
    std::vector<Zone> zones;  // one per triangle of the mesh
};
