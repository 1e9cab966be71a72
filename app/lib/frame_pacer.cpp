/*
 * Settles at construction whether a run waits from its first frame; BeforeFrame can later turn
 * waiting on, never off.
 */
#include "app/lib/frame_pacer.h"

#include <string>

#include "engine/base/log.h"

namespace hunt {
namespace {

constexpr const char* kHowItEnds =
    "the game runs at 60 frames a second of the wall clock until it quits; Ctrl-C (or SIGTERM) ends it after "
    "the game's quit step";

}  // namespace

FramePacer::FramePacer(Run facts) : run(facts), waits(facts.realtime) {
    if (!run.scripted && !run.limited) {
        waits = true;
        engine::Log(std::string("[hunt] no --input and no limit: ") + kHowItEnds);
    }
}

bool FramePacer::BeforeFrame(bool scriptPlayedOut) {
    // Once waits is set this branch is closed, so a realtime run whose script ends logs nothing
    // here.
    if (!waits && run.scripted && !run.limited && scriptPlayedOut) {
        waits = true;
        engine::Log(std::string("[hunt] the input script is played out and there is no limit: ") +
                    kHowItEnds);
    }
    return waits;
}

}  // namespace hunt
