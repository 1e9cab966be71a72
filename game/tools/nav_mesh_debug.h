#pragma once
// Editor-set data for watching navigation agents while testing: the agents
// and a time. No behaviour at run time. The engine has no navigation mesh (the
// enemies walk authored routes), so the agents are the objects that carry them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class NavMeshDebug final : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> agents;
    float time = 0;
};
