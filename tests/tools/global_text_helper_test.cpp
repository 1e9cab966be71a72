// The debug text helper publishes the latest one made; a destroyed one reads as none.

#include "game/tools/global_text_helper.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

TEST(GlobalTextHelperTest, TheLatestMadeIsTheInstanceUntilDestroyed) {
    GlobalTextHelper::ResetForTesting();
    engine::Engine engine;
    GlobalTextHelper& first = engine::GameObject::Create("First").AddComponent<GlobalTextHelper>();
    EXPECT_EQ(GlobalTextHelper::instance, &first);
    GlobalTextHelper& second = engine::GameObject::Create("Second").AddComponent<GlobalTextHelper>();
    EXPECT_EQ(GlobalTextHelper::instance, &second);
    engine::Destroy(second.gameObject());
    EXPECT_FALSE(GlobalTextHelper::instance);
    GlobalTextHelper::ResetForTesting();
}

}  // namespace
