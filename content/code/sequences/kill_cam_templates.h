#pragma once
// The kill camera's content, configured from "sequences/KillCam".

namespace content {

// Reads the kill camera's settings as its templates will, so that a file that
// does not hold stops the program at start, not the first kill from afar.
// Throws engine::JsonError naming the file.
void ReadKillCamSettings();

}  // namespace content
