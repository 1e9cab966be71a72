#pragma once
// The stat columns' arrows of the gun page's stats panel. The page turns them
// all off at a gun's top level or for a gun not owned, and on otherwise; the
// arrows' look is the stat animations' own (GunAnimationHelper), so these
// switches change nothing shown: the panel keeps them as its authoring does.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

class StatsArrow final : public engine::Component {
public:  // commands, each without effect
    void EnableAll() {}
    void DisableAll() {}
    void EnableArrows(const std::vector<engine::Ref<engine::SpriteRenderer>>& /*arrows*/) {}
    void DisableArrows(const std::vector<engine::Ref<engine::SpriteRenderer>>& /*arrows*/) {}
    void ChangeRightArrows(bool /*enable*/) {}
    void ChangeMidArrows(bool /*enable*/) {}
    void ChangeLeftArrows(bool /*enable*/) {}

public:  // scene references: one set a column
    std::vector<engine::Ref<engine::SpriteRenderer>> rightArrows;
    std::vector<engine::Ref<engine::SpriteRenderer>> midArrows;
    std::vector<engine::Ref<engine::SpriteRenderer>> leftArrows;
};
