/*
 * Formats each kind of game event as one text line, a fixed leading word followed by its values,
 * and hands it straight to the engine's tracer; nothing is stored here.
 */
#include "PSTrace.h"

#include "core/Trace.h"

void PSTrace::Screen(const char* name) {
    engine::Trace::line("screen %s", name);
}

void PSTrace::Layout(int layout_id, const char* step) {
    engine::Trace::line("layout %d %s", layout_id, step);
}

void PSTrace::Fsm(const char* machine, int from, int to) {
    engine::Trace::line("fsm %s %d->%d", machine, from, to);
}

void PSTrace::Music(int sound_id) {
    engine::Trace::line("music %d", sound_id);
}

void PSTrace::Sound(int sound_id) {
    engine::Trace::line("sound %d", sound_id);
}

void PSTrace::Host(const std::string& method) {
    engine::Trace::line("host %s", method.c_str());
}
