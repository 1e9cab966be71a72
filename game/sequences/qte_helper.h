#pragma once
// A full-screen background plane that fades in to a dark overlay and out
// again. Nothing in the QTE flow starts its fades; they work when called.
//
// Routines addressed by name: "FadeInBG", "FadeOutBG".

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/reset_handler.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

class QTEHelper final : public engine::Component, public IReset {
public:
    static constexpr float kFadeSeconds = 0.4f;  // a full 0..1 change
    static constexpr float kDarkAlpha = 0.8f;

public:  // engine callbacks
    void OnConstruct() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:
    void RunFadeInBG();
    void RunFadeOutBG();
    void ResetToDefault() override;
    engine::Routine FadeInBG();
    engine::Routine FadeOutBG();

public:
    static inline engine::Ref<QTEHelper> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

    engine::Ref<engine::GameObject> cameraBlend;  // scene data
    engine::Ref<engine::Renderer> r;              // its renderer, taken on creation

private:
    void SetAlpha(float alpha);
};
