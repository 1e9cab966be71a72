#pragma once
// The gun model's mounting points: the scope pivots, one per scope size, and
// the scope mounted on one of them; the gun root and barrel, and the reload
// clip's jam moment.

#include <array>
#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/player/weapon/scope.h"

class WeaponShootHelper final : public engine::Component {
public:
    // Mounts the model "Scope<id>/Scope" on pivot `scopeSlot`; one that does not
    // load leaves no scope.
    void SetScope(int scopeSlot, int scopeID);
    void ChangeScopeState(bool state);  // shows or hides the mounted glass

public:  // gun placement, unused by the game
    // Moves the gun root so that the barrel lands on `cam` (world space).
    void MoveGunToPos(engine::Vector3 cam);
    void ResetGunPos();
    // The reload clip's length and the time of its "ReceiverQTEReloadDisable" event.
    void CalculateJamPos();

public:
    std::array<engine::Ref<engine::Transform>, 4> scopePivot;
    engine::Ref<engine::GameObject> currentScope;
    engine::Ref<Scope> scope;
    int currentScopeID = 0;
    engine::Ref<engine::Transform> gunRoot, gunBarrel;
    engine::Vector3 barrelRootTransform{};
    engine::Vector3 basePos{};
    std::shared_ptr<engine::AnimationClip> reloadClip;
    float reloadClipLenght = 0;  // seconds
    float reloadJamMoment = 0;   // seconds
};
