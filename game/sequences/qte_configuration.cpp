/*
 * Samples the timed zooms, rewinds the curves and checks the authored numbers of the shared
 * record. Reset changes the curves' progress, while Check and CheckTriggers only read and describe
 * faults as text, leaving the caller to decide what to do with them.
 */
#include "game/sequences/qte_configuration.h"

#include <string_view>
#include <utility>

float QTEConfiguration::FovSkip::GetSkipValue(float time, float partDuration) const {
    // A skip without a length jumps to its full value at once.
    if (curveAnim.duration <= 0) return curveAnim.GetValue(1);
    // Turns part time into the curve's own 0..1 time. With a startTime of 0.5, a part of 4 s and a
    // curve of 1 s, time 0.6 lies 0.4 s into the skip and samples the curve at 0.4.
    return curveAnim.GetValue((time - startTime) * partDuration / curveAnim.duration);
}

void QTEConfiguration::Reset() {
    // The curves come in two types, hence two lists. A curve newly added to the record needs an
    // entry here too, or it enters the next QTE with the progress the last one left.
    for (CurveAnim* curve : {&fpsCamMotion, &gunCamMotion, &prePartEnemySlow, &prePartNearClipPlane,
                             &prePartPlayerRotation, &prePartFov}) {
        curve->Reset();
    }
    for (CurveAnimSimple* curve :
         {&part1CamPosMotion, &part1CamFov, &breakPartTimeSlow, &breakPartFov, &breakPartProgressBarFill,
          &breakPartProgressBarSize, &breakPartAimSize, &successPartCamPosMotion, &newQTEPlayerRotation,
          &newQTECamMotion, &newQTECamRotation}) {
        curve->Reset();
    }
}

void QTEConfiguration::CheckTriggers(const CurveAnim& curve, const std::string& name,
                                     std::vector<std::string>& faults) {
    // The timer is tested before each step and a step past 1 completes the
    // curve, so a trigger at 1 or beyond never fires.
    for (const AnimTrigger& trigger : curve.triggers) {
        if (trigger.triggerTime < 0 || trigger.triggerTime >= 1) {
            faults.push_back(name + ": trigger at " + std::to_string(trigger.triggerTime) +
                             " is outside [0, 1) and never fires");
        }
    }
}

std::vector<std::string> QTEConfiguration::Check() const {
    std::vector<std::string> faults;
    const std::pair<std::string_view, float> divisors[] = {{"prePartTime", prePartTime},
                                                           {"part1Time", part1Time},
                                                           {"notEnoughDmgPartTime", notEnoughDmgPartTime},
                                                           {"deathTime", deathTime},
                                                           {"successPartTime", successPartTime},
                                                           {"successNextQteTime", successNextQteTime},
                                                           {"newQTEPreparationTime", newQTEPreparationTime},
                                                           {"newQTERotationTime", newQTERotationTime},
                                                           {"newQTECamTime", newQTECamTime}};
    for (const auto& [name, seconds] : divisors) {
        // The negated comparison also reports NaN, which would pass a plain test for zero or less.
        if (!(seconds > 0)) faults.push_back(std::string(name) + " must be above 0");
    }
    for (size_t i = 0; i < fovSkips.size(); ++i) {
        const float start = fovSkips[i].startTime;
        if (start < 0 || start > 1)
            faults.push_back("fovSkips[" + std::to_string(i) + "].startTime is outside [0, 1]");
    }
    return faults;
}
