// SignalWatcher: SIGTERM and SIGINT as a request to end the game. The handlers only note the signal; the
// launcher's frame loop reads it between frames and ends the run as it ends when the window is closed, so
// settings, outputs and the engine are finished in order and no file is left half written. Each handler
// puts the default action back as it runs: a second signal ends a game stuck on its way out at once.
// Uses: POSIX signals, SDL2 (whose own handlers are turned off, so that every mode ends the same way).
#pragma once

#include <csignal>

namespace desktop {

class SignalWatcher {
public:
    // Installs the handlers; call before SDL starts.
    static void install();
    // The signal that asked the game to end, or 0 while none has.
    static int received() { return received_; }
    // The status a run ended by `signal` exits with: 0 after SIGTERM, the ordinary way a session or a
    // launcher closes a program, as closing the window does; 130 (128 + 2) after SIGINT, the shell's
    // answer to Ctrl+C, so that a script or loop that ran the game stops too.
    static int exitStatus(int signal);
    // Forgets a received signal (tests run several games in one process).
    static void reset() { received_ = 0; }

private:
    static void note(int signal);

    static volatile std::sig_atomic_t received_;
};

} // namespace desktop
