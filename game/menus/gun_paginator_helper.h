#pragma once
// The gun page's row of indicator dots, one per gun group, and the label
// with the shown gun's name.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

class PaginatorElement;
class StringLabel;

class GunPaginatorHelper final : public engine::Component {
public:
    enum class PaginatorStatus { Equipped = 0, Normal = 1, Locked = 2 };
    enum class PaginatorSelectStatus { Selected = 0, Unselected = 1 };

public:  // commands; a group without a dot is ignored
    void SetGunSelectionStatus(int gunNo, PaginatorSelectStatus status);
    void ChangeGunStatus(int gunNo, PaginatorStatus status);
    void ChangeSelectedGun(int lastGunNo, int currentGunNo);
    // The lock pass: a dot is Locked while the player's latest tier is below
    // its group's level-1 map lock, else Normal.
    void UpdateGunStatus();
    void SetGunName(std::string_view textId);

public:  // scene references
    std::shared_ptr<engine::Sprite> paginatorSelectedSprite;
    std::shared_ptr<engine::Sprite> paginatorLockedUnselectedSprite;
    std::shared_ptr<engine::Sprite> paginatorLockedSelectedSprite;
    std::vector<PaginatorElement> paginatorElements;
    engine::Ref<StringLabel> gunName;

private:
    [[nodiscard]] PaginatorElement* Dot(int gunNo);
};
