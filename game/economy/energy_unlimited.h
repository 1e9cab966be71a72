#pragma once
// Page components that follow unlimited energy: EnergyUnlimited shows one of
// two scene objects, DisableButtonUnlimitedEnergy switches a button off,
// HideEnergyCost hides an energy price. The store delivery
// of unlimited energy raises UnlimitedEvent, so a page already open changes at once.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"

class EnergyUnlimited final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    // Unlimited shown and Limited hidden while unlimited energy is on, else the reverse.
    void Refresh();

public:  // scene references
    engine::Ref<engine::GameObject> Unlimited;
    engine::Ref<engine::GameObject> Limited;

public:                                                             // state
    static inline EventExtensions::EventDelegate<> UnlimitedEvent;  // raised when unlimited energy is bought

    static void ResetForTesting() noexcept { UnlimitedEvent.Clear(); }
};

class BasicButton;

class DisableButtonUnlimitedEnergy final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    // With unlimited energy the button goes off at once; it is never switched on from here.
    void DisableButton();

public:  // scene references
    engine::Ref<BasicButton> button;
};

class HideEnergyCost final : public engine::Component {
public:  // engine callbacks
    // With unlimited energy the cost is hidden; it is never shown again from here.
    void OnActivated() override;
};
