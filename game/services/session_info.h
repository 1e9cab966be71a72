#pragma once
// The rater module's sample record of play counters. Only the module's sample
// scene changes them, so in the game all four stay 0: the conditions that
// read the game balance and the wins in a row hold only with targets of 0 or
// less.

namespace Vexmo::Rater::Example {

class SessionInfo final {
public:
    static inline int Session = 0;
    static inline int GameCounter = 0;
    static inline int GameBalance = 0;
    static inline int WonInARow = 0;

    static void ResetForTesting() noexcept { Session = GameCounter = GameBalance = WonInARow = 0; }
    SessionInfo() = delete;
};

}  // namespace Vexmo::Rater::Example
