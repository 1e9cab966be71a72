/*
 * Applies the animator's root motion to the object by hand and fires a trigger from a debug
 * button.
 */
#include "game/tools/animator_tester.h"

#include "engine/core/game_object.h"
#include "game/tools/gui_grid.h"

void AnimatorTester::OnConstruct() {
    // An animator assigned beforehand is kept when the object has none.
    if (auto* found = GetComponent<engine::Animator>()) animator = *found;
}

void AnimatorTester::OnRootMotion() {
    if (const engine::Animator* playing = animator.Get())
        transform().SetPosition(transform().position() + playing->deltaPosition());
}

void AnimatorTester::DrawImmediateGui() {
    if (!GUIGrid::Button(2, 2, "shoot")) return;
    if (engine::Animator* playing = animator.Get()) playing->SetTrigger("OnHit");
}
