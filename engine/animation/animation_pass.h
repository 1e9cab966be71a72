#pragma once
// The frame's animation pass: one engine system, "Animator", in the Animation phase. It advances
// every animator and legacy clip player of the running engine that is enabled on an active
// object, in the order they were constructed, by the frame's scaled time. The system is added to
// an engine when the first player is constructed in it; a new engine gets its own.

namespace engine {

class Component;

namespace AnimationPass {

using Advance = void (*)(Component& player, float deltaSeconds);

// Called from the player's OnConstruct; the player leaves the pass when it is destroyed.
void Enlist(Component& player, Advance advance);

}  // namespace AnimationPass
}  // namespace engine
