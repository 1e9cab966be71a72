#pragma once
// A part between part 1 and a second part: it fills the progress rim, fades
// the success zone, shrinks the ring, zooms and slows the part-2 timeline to
// a stop. The QTE manager holds one but no flow starts it.

#include "engine/core/ref.h"
#include "game/sequences/basic_qte_part.h"

namespace LUTSystem {
class SceneLUT;
}
class QTEAimController;

class QTEBreakPartManager final : public BasicQTEPart {
public:                           // engine callbacks
    void FrameUpdate() override;  // the aim-follow step

public:  // part
    void StartPart(std::function<void()> onEnd) override;
    [[nodiscard]] engine::Routine Iterate() override;
    void OnPartEnded() override;

public:  // scene data
    engine::Ref<QTECamera> qteCams;
    engine::Ref<QTEGui> qteGUI;
    engine::Ref<HeroAim> heroAim;
    engine::Ref<engine::Transform> part1EndCamPos;
    engine::Ref<LUTSystem::SceneLUT> sceneLut;
    engine::Ref<QTEAimController> aimController;
};
