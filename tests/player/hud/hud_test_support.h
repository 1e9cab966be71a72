#pragma once
// A fixture for the HUD tests: every game static cleared, an engine to run
// frames, a weapon in a chosen state, and HUD elements whose alpha and
// control flags the tests read back.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "game/core/static_reset.h"
#include "game/player/hud/gui_element_btn.h"
#include "game/player/hud/in_game_button.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "game/ui/widgets/alpha_pulse.h"

namespace hud_testing {

// Remembers the alpha and float properties it is given.
class RecordingPulse final : public AlphaPulse {
public:
    void GetPropertyBlock() override {}
    void SetRendererDisabled() override { rendererOn = false; }
    void SetRendererEnabled() override { rendererOn = true; }
    [[nodiscard]] float GetRendererAlpha() override { return alpha; }
    void SetRendererAlpha(float value) override { alpha = value; }
    void SetFloatProperty(int /*id*/, float /*value*/) override {}
    void SetFloatProperty(std::string_view name, float value) override {
        lastProperty = name;
        propertyValue = value;
    }
    [[nodiscard]] bool IsEnabled() override { return rendererOn; }
    [[nodiscard]] float GetFloatProperty(std::string_view /*name*/) override { return propertyValue; }

    float alpha = 1;
    bool rendererOn = true;
    std::string lastProperty;
    float propertyValue = 0;
};

class HudTest : public ::testing::Test {
protected:
    HudTest() { ResetGameStatics(); }
    ~HudTest() override { ResetGameStatics(); }

    // A weapon, or none when `state` is null.
    void SetWeapon(const Weapon::WeaponState* state) {
        if (state == nullptr) {
            Weapon::instance = {};
            return;
        }
        if (weapon == nullptr) weapon = &engine::GameObject::Create("Weapon").AddComponent<Weapon>();
        weapon->state = *state;
        Weapon::instance = engine::Ref<Weapon>(*weapon);
    }
    void SetMoving(bool moving) {
        if (mover == nullptr)
            mover = &engine::GameObject::Create("Mover").AddComponent<PlayerMoveController>();
        PlayerMoveController::instance = engine::Ref<PlayerMoveController>(*mover);
        mover->moveLeft = moving;
    }
    // An element with a pulse, a collider and a button.
    template <class E>
    E& MakeElement(const char* name = "Element") {
        engine::GameObject& object = engine::GameObject::Create(name);
        E& element = object.AddComponent<E>();
        element.alphaController = engine::Ref<AlphaPulse>(object.AddComponent<RecordingPulse>());
        if constexpr (std::is_base_of_v<GUIElementBtn, E>) {
            element.btnCollider =
                engine::Ref<engine::Collider2D>(object.AddComponent<engine::BoxCollider2D>());
            element.button = engine::Ref<AbstractButton>(object.AddComponent<InGameButton>());
        }
        return element;
    }
    static RecordingPulse& Pulse(GUIElement& element) {
        return static_cast<RecordingPulse&>(*element.alphaController.Get());
    }

    engine::Engine engine;
    Weapon* weapon = nullptr;
    PlayerMoveController* mover = nullptr;
};

}  // namespace hud_testing
