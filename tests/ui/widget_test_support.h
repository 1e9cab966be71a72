#pragma once
// A fixture for the widget tests: one engine, the core templates, every game
// static back at its start before and after each test, and small builders
// for the objects the widgets hang on.

#include <gtest/gtest.h>

#include <string>

#include "content/code/core/core_templates.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/ortho_cam.h"
#include "game/core/persistent_anchor.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/ui/popup_helper.h"

namespace uitest {

// The statics that do not register their own reset yet are listed here.
inline void ResetWidgetStatics() {
    ResetGameStatics();
    PersistentAnchor::ResetForTesting();
    TimeManager::ResetForTesting();
    Global::ResetForTesting();
    RoutineManager::instance.Reset();
    OrthoCam::ResetForTesting();
    engine::Prefs::ResetForTesting();
}

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        engine::SetLogToStandardError(false);
        ResetWidgetStatics();
        engine::Resources::ClearRegistrations();
        content::RegisterCoreTemplates();
        engine.RunFrame(0);  // frame 0 would look like the start value of the last press's frame
    }
    ~WidgetTest() override {
        engine::Resources::ClearRegistrations();
        ResetWidgetStatics();
    }

    // An inactive object: set the fields, then activate it, so creation-time
    // captures see them.
    static engine::GameObject& Inactive(const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        return object;
    }

    engine::Engine engine;
};

// Counts the calls by name it receives.
struct PressTarget : engine::Component {
    int presses = 0;
    void OnPress() { ++presses; }
    void DeclareMethods(engine::MethodTable& table) const override {
        engine::Component::DeclareMethods(table);
        table.Add("OnPress", &PressTarget::OnPress);
    }
};

}  // namespace uitest
