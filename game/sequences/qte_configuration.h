#pragma once
// The QTE's timings, fields of view and curves: one record shared by every
// part of the sequence. Times are seconds of the Global timeline, fields of
// view degrees. The curves keep their progress between QTEs; the parts that
// open a sequence call Reset.

#include <string>
#include <vector>

#include "game/ui/widgets/curve_anim.h"
#include "game/ui/widgets/curve_anim_simple.h"

struct QTEConfiguration {
public:
    // A timed extra zoom of part 1: from startTime (on part 1's 0..1 time) on,
    // the curve adds up to its value factor to the field of view.
    struct FovSkip {
        [[nodiscard]] float GetValue() const noexcept { return curveAnim.value; }
        // The curve at (time − startTime) × partDuration seconds into the skip.
        [[nodiscard]] float GetSkipValue(float time, float partDuration) const;

        float startTime = 0;
        CurveAnim curveAnim;
    };

public:  // commands
    // Every curve back to its start, triggers re-armed.
    void Reset();

public:  // checks of the authored record
    // One text per fault: a time a part divides by that is not above 0, a
    // trigger the curve's timer can never reach. Empty when sound.
    [[nodiscard]] std::vector<std::string> Check() const;
    // The faults of one event curve's triggers (each must lie in [0, 1)).
    static void CheckTriggers(const CurveAnim& curve, const std::string& name,
                              std::vector<std::string>& faults);

public:                          // authored
    float aimFollowDamp = 0.2f;  // seconds of the aim marker's smoothing
    float prePartTime = 0;
    float prePartEndCamFov = 0;
    float prePartCamSwitchFov = 0;
    std::vector<FovSkip> fovSkips;
    CurveAnim fpsCamMotion;
    CurveAnim gunCamMotion;
    CurveAnim prePartEnemySlow;  // reset with the others, ticked by no part
    CurveAnim prePartNearClipPlane;
    CurveAnim prePartPlayerRotation;
    CurveAnim prePartFov;
    float part1EndCamFov = 0;
    float part1Time = 0;
    float part1EndShake = 0;
    float notEnoughDmgPartTime = 0;
    CurveAnimSimple part1CamPosMotion;
    CurveAnimSimple part1CamFov;
    float breakPartSlow = 1;  // time scale of the second QTE part
    CurveAnimSimple breakPartTimeSlow;
    float breakPartTime = 0;
    float breakPartFovZoomAmount = 0;
    float breakPartProgressBarEndSize = 0;
    CurveAnimSimple breakPartFov;
    CurveAnimSimple breakPartProgressBarFill;
    CurveAnimSimple breakPartProgressBarSize;
    CurveAnimSimple breakPartAimSize;
    float part2Time = 0;  // read by no part
    float deathTime = 0;
    float successPartTime = 0;
    CurveAnimSimple successPartCamPosMotion;
    float successNextQteTime = 0;
    float newQTEPreparationTime = 0;
    float newQTERotationTime = 0;
    float newQTECamTime = 0;
    CurveAnimSimple newQTEPlayerRotation;
    CurveAnimSimple newQTECamMotion;
    CurveAnimSimple newQTECamRotation;
};
