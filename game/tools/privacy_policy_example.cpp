/*
 * Waits for the privacy window to close by pairing an event listener with a routine that polls a
 * flag each frame.
 */
#include "game/tools/privacy_policy_example.h"

#include "game/services/privacy_policy.h"

namespace Vexmo::Other::Info {

void PrivacyPolicyExample::OnConstruct() {
    // Removing first keeps the listener single however often the object is made.
    PrivacyPolicy::onClosed.Remove(*this, &PrivacyPolicyExample::OnClose);
    PrivacyPolicy::onClosed.Add(*this, &PrivacyPolicyExample::OnClose);
}

void PrivacyPolicyExample::OnFirstFrame() {
    StartRoutine(WaitForClose());
}

void PrivacyPolicyExample::OnRemoved() {
    PrivacyPolicy::onClosed.Remove(*this, &PrivacyPolicyExample::OnClose);
}

void PrivacyPolicyExample::OnClose(bool /*accepted*/) {
    // Unsubscribes on the first notice, so the flag is set once and never cleared here. If that
    // happens before the first frame, the routine ends without waiting.
    PrivacyPolicy::onClosed.Remove(*this, &PrivacyPolicyExample::OnClose);
    brik = true;
}

engine::Routine PrivacyPolicyExample::WaitForClose() {
    while (!brik) co_await engine::NextFrame{};
}

}  // namespace Vexmo::Other::Info
