#pragma once
// The gun page's row of indicator dots, as far as the dots need it: their
// statuses and the pictures they show. The page itself belongs to the menus.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

class PaginatorElement;

class GunPaginatorHelper final : public engine::Component {
public:
    enum class PaginatorStatus { Equipped = 0, Normal = 1, Locked = 2 };
    enum class PaginatorSelectStatus { Selected = 0, Unselected = 1 };

    std::shared_ptr<engine::Sprite> paginatorSelectedSprite;
    std::shared_ptr<engine::Sprite> paginatorLockedUnselectedSprite;
    std::shared_ptr<engine::Sprite> paginatorLockedSelectedSprite;
    std::vector<PaginatorElement> paginatorElements;
};
