#include "SignalWatcher.h"

#include <SDL.h>

#include <signal.h>

namespace desktop {

volatile std::sig_atomic_t SignalWatcher::received_ = 0;

void SignalWatcher::note(int signal) {
    received_ = signal;
}

void SignalWatcher::install() {
    // SDL would otherwise turn the signals into a quit event, and only where its event loop runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = &SignalWatcher::note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int SignalWatcher::exitStatus(int signal) {
    return signal == SIGINT ? 128 + SIGINT : 0;
}

} // namespace desktop
