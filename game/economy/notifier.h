#pragma once
// Badges on menu buttons: a holder object that is shown or hidden and a
// label for its count. Each kind decides its state when it becomes active;
// the bounty badge also on every bounty update (notifier_bounties.h), the
// energy badge when unlimited energy is bought while it is open.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class StringLabel;

class Notifier : public engine::Component {
public:  // scene references
    engine::Ref<engine::GameObject> notificationHolder;
    engine::Ref<StringLabel> notificationText;

protected:
    void SetHolderActive(bool active) const;
    void ShowCount(int count) const;  // plain integer text
};

// The energy cost of the set-up mission; hidden with unlimited energy.
class NotifierEnergy final : public Notifier {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Check();
};

// Marks that one of the three usable items has run out.
class NotifierItems final : public Notifier {
public:  // engine callbacks
    void OnActivated() override;

public:  // queries
    // At least one of the usable items 0, 1, 2 has a count below 1.
    [[nodiscard]] static bool CheckItemsAmount();
};
