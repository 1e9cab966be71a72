#pragma once
// The gun page's preview camera, as far as the gun bundles meet it: the gun
// models it shows, by gun group index.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class GunSelecionCameraController final : public engine::Component {
public:
    // The model of gun group `index` (0 to 13); a later one replaces it.
    void SetGunTemplate(int index, engine::GameObject& model);

    std::vector<engine::Ref<engine::GameObject>> gunTemplates;  // by gun group index
};
