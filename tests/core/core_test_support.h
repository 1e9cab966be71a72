#pragma once
// A fixture for the core framework's tests: one engine, the core templates
// registered, and every static of the framework back at its start value
// before and after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/core/core_templates.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/global.h"
#include "game/core/persistent_anchor.h"
#include "game/core/reset_handler.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/player/weapon.h"
#include "game/ui/popup_helper.h"

namespace coretest {

inline void ResetCoreStatics() {
    ResetGameStatics();
    engine::Prefs::ResetForTesting();
}

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        ResetCoreStatics();
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        content::RegisterCoreTemplates();
    }
    ~CoreTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        ResetCoreStatics();
    }

    // Objects alive in the world, destroyed ones not counted.
    [[nodiscard]] static int LiveObjects() {
        int count = 0;
        engine::World& world = engine::CurrentWorld();
        for (size_t i = 0; i < world.ObjectCount(); ++i) count += world.ObjectAt(i)->IsAlive() ? 1 : 0;
        return count;
    }

    engine::Engine engine;
};

}  // namespace coretest
