#pragma once
// The frame's audio pass: one engine system, "Audio", in the LateUpdate
// phase, after every script update of the frame, where engines mix. It
// retires the voices of every constructed source that have ended. The system
// is added to an engine when the first source is constructed in it; a new
// engine gets its own.

namespace engine {

class AudioSource;

namespace AudioPass {

// Called from the source's OnConstruct; a destroyed source leaves the pass.
void Enlist(AudioSource& source);

// Sources the running engine's pass holds (0 without one): for tests.
[[nodiscard]] int EnlistedCount();

}  // namespace AudioPass
}  // namespace engine
