#pragma once
// The start-up loader, as far as the games-service sign-in meets it: the flag
// its start routine waits on after it starts a sign-in. The routine itself is
// still to come; the save controller's sign-in results set the flag.

class MainLoader {
public:
    static inline bool PlayGameServicesEnd = false;  // the sign-in has ended or was not attempted

    static void ResetForTesting() noexcept { PlayGameServicesEnd = false; }
};
