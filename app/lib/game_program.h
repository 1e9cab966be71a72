#pragma once
// The headless game program: sets up the engine, opens the first scene and
// runs frames until the game quits or a limit is reached.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/lib/program_options.h"

namespace hunt {

// Frames per second of the program's clock.
inline constexpr int kFramesPerSecond = 60;
// The environment variable through which a deployment hands the sheet-access
// module its key's password.
inline constexpr const char* kSheetPasswordVariable = "HUNT_SHEET_KEY_PASSWORD";

// Hears each frame of a run from outside the game, as the frame benchmark
// does to time them; it must not touch the game.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void BeforeFrame() = 0;
    virtual void AfterFrame() = 0;
};

// Returns the process exit code: 0; 1 when the settings could not be written
// at the end or the start-up gave up; 2 for content that does not read (a
// folder without tables, a file, the first scene), a data folder that cannot
// take a file or an input script that does not read; 128 + the signal for a
// run ended by SIGINT or SIGTERM (after the game's quit step).
int RunGame(const ProgramOptions& options, FrameObserver* observer = nullptr);

// The whole program from its arguments: the usage for --help, one line and a
// hint for a command line that does not read (exit code 2), else RunGame.
int RunProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace hunt
