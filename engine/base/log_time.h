#pragma once
// A run that keeps a game clock stamps each line the log writes to standard
// error with it ("12.34 [Tag] ..."), seconds with two decimals, so a log reads
// as the story's time line and stays the same from one run to the next.
// Captures keep the bare text. Off until a time is set.

namespace engine {

// Safe from any thread; the frame loop sets it before each frame.
void SetLogTime(double seconds) noexcept;
void ClearLogTime() noexcept;

}  // namespace engine
