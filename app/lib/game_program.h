#pragma once
// The headless game program: sets up the engine, opens the first scene and
// runs frames until the game quits or a limit is reached.

#include "app/lib/program_options.h"

namespace hunt {

// Frames per second of the program's clock.
inline constexpr int kFramesPerSecond = 60;

// Returns the process exit code.
int RunGame(const ProgramOptions& options);

}  // namespace hunt
