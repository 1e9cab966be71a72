#pragma once
// The QTE's first stage, the tap phase: while the attacker hangs in slow motion the player
// taps to fill the bar; after part1Time seconds of Global time the manager's
// Part1Ended reads the pass test. Meanwhile the rig drifts to its end node,
// zooms by a curve plus the timed skips, and shakes more and more.

#include "engine/core/ref.h"
#include "game/sequences/basic_qte_part.h"

class MyShake;
class QTEAimController;

class QTEPart1Manager final : public BasicQTEPart {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // part
    void StartPart(std::function<void()> onEnd) override;
    [[nodiscard]] engine::Routine Iterate() override;
    void OnPartEnded() override;

public:  // manager calls and queries
    void SetEndValues();
    [[nodiscard]] bool IsCompleted() const;
    void ButtonTap();
    void RestartPart();
    [[nodiscard]] float GetSumSkipFov() const;
    // The skips whose start has been reached, each at its own point.
    [[nodiscard]] float GetSkipFov(float time) const;
    [[nodiscard]] engine::Camera* GetCurrentCamera() const;

public:  // scene data
    engine::Ref<QTECamera> qteCams;
    engine::Ref<QTEGui> qteGUI;
    engine::Ref<MyShake> camShake;
    engine::Ref<engine::Transform> part1EndCamPos;
    engine::Ref<HeroAim> heroAim;
    engine::Ref<engine::Transform> prePartCamEndTr;  // not read
    engine::Ref<QTEAimController> aimController;

public:                         // set at the start
    float prePartFovDelta = 0;  // degrees the curve covers
    float part1Time = 0;        // seconds

private:
    void SetSway(float speed);
};
