#pragma once
// On the enemy model's renderer object: tells the controller when the model
// comes on screen and goes off it.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class NavPointEnemyController;

class ObjectRenderDisabler final : public engine::Component {
public:  // engine callbacks
    void OnShown() override;
    void OnHidden() override;

public:  // scene data
    engine::Ref<NavPointEnemyController> enemyController;
};
