#pragma once
// What a hero body template names for the hero models: its animation and its
// skinned mesh.

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/skinned_mesh_renderer.h"

class HeroBody final : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::SkinnedMeshRenderer> mesh;
};
