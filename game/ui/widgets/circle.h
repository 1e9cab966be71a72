#pragma once
// A ring that grows for 2 s, fades out from 0.7 s to 1.5 s and removes its
// object then. Tween callback by name: "DestroyCircle".

#include "engine/core/component.h"

class Circle final : public engine::Component {
public:
    void OnConstruct() override;
    void DeclareMethods(engine::MethodTable& table) const override;

    void Fade(float delay, float time);
    void DestroyCircle();
};

// A marker component of the ring pictures; no data, no behaviour.
class CircleSectionDraw final : public engine::Component {};
