#pragma once
// Destroys its own object `waitTIme` seconds of engine time after it starts.

#include "engine/core/component.h"

class DestroyAfter final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;

public:  // called by name
    void DestroyAfterTime();
    void DeclareMethods(engine::MethodTable& table) const override;

public:                  // set in the scene
    float waitTIme = 0;  // seconds
};
