#pragma once
// The start-up loader, as far as the games-service sign-in and the bundle
// loader meet it: the flag its start routine waits on after it starts a
// sign-in, and the selected catalogue address. The routine itself is
// still to come; the save controller's sign-in results set the flag.

class MainLoader {
public:
    static inline bool PlayGameServicesEnd = false;  // the sign-in has ended or was not attempted

    int currentSelectedConfig = 0;  // which of the bundle loader's catalogue addresses to use

    static void ResetForTesting() noexcept { PlayGameServicesEnd = false; }
};
