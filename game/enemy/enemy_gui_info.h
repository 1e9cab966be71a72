#pragma once
// The small on-screen card of the enemy under the crosshair: its kind icon,
// name and health bar; showing an enemy turns its outline on.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/string_label.h"
#include "game/enemy/enemy.h"
#include "game/player/hp_bar.h"

class NavPointEnemyController;

class EnemyGUIInfo final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    void SetInfo(const std::string& name, TypesOfEnemies type, NavPointEnemyController& enemy,
                 int minimalShots);
    void ClearInfo();
    void UpdateHP();
    void SetHP(float percent);

public:  // scene data
    engine::Ref<engine::SpriteRenderer> typeIcon;
    engine::Ref<StringLabel> enemyName;
    engine::Ref<HPBar> hpBar;
    std::shared_ptr<engine::Sprite> preyIcon;
    std::shared_ptr<engine::Sprite> hunterIcon;

public:  // state
    engine::Ref<NavPointEnemyController> currentEnemy;
};
