// PSCoreFiles: the files the game cannot play without, and what happens when one is refused. They are
// the configuration ("data/config.json") and the tables it names for the screens and the play (UI,
// animation, tool, ailment and patient; the particle table only adds effects and may be missing), a UI
// row naming a layout file for every layout id, and those layout files. A refused one does not lead to
// a black or empty screen: it is one error line naming the file and why, and the stage ends the run as
// failed (the desktop exits 1). Only the first refusal is told; what follows from it is not.
// Uses: PStaticData and the tables (which of them are core), PSLayoutIds, engine/core (Stage),
// engine/base (Log).
#pragma once

#include <string>

class PSCoreFiles {
public:
    // The status the run ends with when a core file is refused.
    static constexpr int kRefusedStatus = 1;

    // A new start: nothing refused yet, and the configuration and the tables the game cannot play
    // without marked, so that a table that gives no rows refuses itself.
    static void Start();
    // The end of a run: the tables unmarked and the refusal forgotten.
    static void Forget();
    // Refuses a core file: `fault` names the file and why. The first refusal of the run is logged and
    // ends it; any later one is not told.
    static void Refuse(const std::string& fault);
    // Whether a core file was refused since the start.
    static bool Refused() { return refused_; }
    // Refuses the UI table unless it has a row naming a file for every layout id; true when it has.
    static bool CheckLayoutRows();

private:
    static void MarkCoreTables(bool core);

    static inline bool refused_ = false;
};
