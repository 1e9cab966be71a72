#pragma once
// A 3D gun model as the gun page, the post-game hero and the in-mission hero
// show it: the nodes others mount on or fire from, and its scope and muzzle
// effects. So far the parts the hero models and the kill camera use.

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

class GunPreview : public engine::Component {
public:  // scope
    void EnableScope();
    void DisableScope();
    // Only records the mounted scope so far; the model itself comes with the gun page.
    void SetScope(int scopeId, int scopeSlot) noexcept;

public:  // muzzle effects
    void PrepareParticles();
    // The QTE muzzle particles' object, made on first use under the barrel end.
    engine::GameObject* SpawnQTEParticles();
    void PlayKillCamMuzzle();
    void StopKillCamParticles();

public:             // from the model's template
    int gunID = 0;  // model number
    engine::Ref<engine::Transform> weaponHolder;
    engine::Ref<engine::Transform> barrelEnd;
    engine::Ref<engine::Animation> aimAnimation;
    engine::Ref<engine::Renderer> weaponRenderer;     // may be absent
    engine::Ref<engine::Renderer> weaponMagRenderer;  // may be absent
    engine::Ref<engine::GameObject> currentScope;     // may be absent

public:  // state
    int scopeID = 0;
    int scopeSlot = 0;
    bool particlesPrepared = false;
    bool killCamMuzzlePlaying = false;
    engine::Ref<engine::GameObject> qteParticles;
};
