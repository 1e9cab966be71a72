#pragma once
// Two scene objects, a left and a right half, that swing open about the
// vertical axis (to -100 and 100 degrees) and shut again.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class MapRotator final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Open();
    void Close();
    void QuickOpen();
    void QuickClose();
    void SetOpen();
    void SetClose();

public:  // scene references
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;

private:
    void Turn(float angle, float delay, float time, const char* ease, const char* onArrival);
};
