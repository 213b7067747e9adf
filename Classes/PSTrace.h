// PSTrace: the game's trace lines, one function per kind of event, so that every line of a kind has the
// same shape. Lines go through the engine's tracer (on under `vantrel --trace`) and carry the game clock.
// Uses: engine/core (Trace).
#pragma once

#include <string>

class PSTrace {
public:
    // "screen logo|home|role-select|game" when a screen switch is asked for.
    static void Screen(const char* name);
    // "layout <id> enter|exit|open|close" when a layout's logic runs that step.
    static void Layout(int layout_id, const char* step);
    // "fsm game|item <from>-><to>" when a play machine switches its state.
    static void Fsm(const char* machine, int from, int to);
    // "music <id>" / "sound <id>[ loop]" when the game asks for a sound to play (sound switched on),
    // whether or not the device plays it.
    static void Music(int sound_id);
    static void Sound(int sound_id, bool loop);
    // "hit <ailment type> <tool type>" when an ailment takes a tool's hit.
    static void Hit(int ailment_type, int tool_type);
    // "cured <ailment type>" when an ailment's last counted hit is used up.
    static void Cured(int ailment_type);
    // "page <n> cleared" when every tool of outer page n (1 to 3) or of the inner page (4) is done.
    static void PageCleared(int page);
    // "host <method>" for every call of a host method.
    static void Host(const std::string& method);
    // "level complete" when the level-complete overlay comes up.
    static void LevelComplete();
    // "photo <path>" when a saved picture is handed to the album.
    static void Photo(const std::string& path);
};
