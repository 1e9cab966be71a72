#pragma once
// A fixture for the effects' tests: one engine, a clean slate of the game's
// statics, shader globals, render-texture pool and blit log before and after
// each test.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/shader.h"
#include "game/core/persistent_anchor.h"
#include "game/core/reset_handler.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"

namespace fxtest {

inline void ResetEffectsState() {
    ResetGameStatics();
    PersistentAnchor::ResetForTesting();
    TimeManager::ResetForTesting();
    ResetHandler::ResetForTesting();
    engine::Shader::ResetGlobals();
    engine::Shader::ClearRegistrations();
    engine::RenderTexture::ResetForTesting();
    engine::Graphics::ClearBlitLog();
}

class FxTest : public ::testing::Test {
protected:
    FxTest() {
        ResetEffectsState();
        engine::Resources::ClearRegistrations();
        // The one persistent manager the effects need: the timelines.
        engine::Resources::RegisterTemplate(
            "TimeManager", [](engine::GameObject& root) { root.AddComponent<TimeManager>(); });
    }
    ~FxTest() override {
        engine::Resources::ClearRegistrations();
        ResetEffectsState();
    }

    // An inactive object: add components, set their fields, then activate.
    static engine::GameObject& Inactive(const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        return object;
    }

    engine::Engine engine;
};

}  // namespace fxtest
