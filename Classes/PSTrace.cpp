/*
 * Formats each game event as one text line and hands it straight to the engine's tracer, keeping
 * no state, so the calls depend on no order among themselves.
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

// The suffix brings its own leading space: sound 5 gives "sound 5 loop" when looped, otherwise
// "sound 5" with nothing trailing.
void PSTrace::Sound(int sound_id, bool loop) {
    engine::Trace::line("sound %d%s", sound_id, loop ? " loop" : "");
}

void PSTrace::Hit(int ailment_type, int tool_type) {
    engine::Trace::line("hit %d %d", ailment_type, tool_type);
}

void PSTrace::Cured(int ailment_type) {
    engine::Trace::line("cured %d", ailment_type);
}

void PSTrace::PageCleared(int page) {
    engine::Trace::line("page %d cleared", page);
}

void PSTrace::Host(const std::string& method) {
    engine::Trace::line("host %s", method.c_str());
}

void PSTrace::LevelComplete() {
    engine::Trace::line("level complete");
}

// The path is an argument, never the format itself, so a percent sign in it is not read as a
// conversion.
void PSTrace::Photo(const std::string& path) {
    engine::Trace::line("photo %s", path.c_str());
}
