#pragma once
// Shared helpers of the enemy tests: one engine with every game static back
// at its start value, and route points placed in one call.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/static_reset.h"

namespace enemytest {

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() { ResetGameStatics(); }
    ~EnemyTest() override { ResetGameStatics(); }

    template <class T>
    static T& Make(const std::string& name, engine::Vector3 position = engine::Vector3::zero()) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<T>();
    }

    engine::Engine engine;
};

}  // namespace enemytest
