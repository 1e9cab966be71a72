#pragma once
// Whether a frame of the program waits for the wall clock. A run that nothing
// can reach but a signal (no script, or a script played out, and no limit)
// runs at the phone's pace instead of spinning a core for ever; `--realtime`
// paces every frame; a script being played and a limit run as fast as the
// machine goes, which keeps a replay's frames the same on every machine.

namespace hunt {

class FramePacer {
public:
    struct Run {
        bool realtime = false;  // --realtime
        bool scripted = false;  // --input
        bool limited = false;   // --frames or --seconds
    };

    // Logs the line of a run that is paced from its start.
    explicit FramePacer(Run run);

    // Before each frame: whether it waits for the wall clock. The line of a
    // script played out is logged once, with the first frame that waits.
    [[nodiscard]] bool BeforeFrame(bool scriptPlayedOut);

private:
    Run run;
    bool waits = false;
};

}  // namespace hunt
