// LevelAudit: what really happened in each level the autoplayer plays, so that "finished" means finished
// and not only "the autoplayer did its steps". It reads the game's trace lines (cures, cleared pages, the
// level-complete overlay, the photo handed to the album) and its error lines, and at the end of a level
// checks them against the patient's tables: every ailment of the patient cured, every page cleared with
// none of its ailments still on screen, the overlay shown, the photo file in the pictures folder, decoded,
// with the watermark in its corner and the patient as the screen showed it, and no error or assertion.
// Uses: PlayTables, ScreenReader (what is on screen), engine/render (Bitmap).
#pragma once

#include "PlayTables.h"
#include "ScreenReader.h"

#include "base/Rect.h"
#include "base/RefPtr.h"
#include "render/Bitmap.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace desktop {

class LevelAudit {
public:
    // A page's ailments may still show their cure for a moment after the page is cleared.
    static constexpr double kPageSettleSeconds = 1.5;

    LevelAudit(const PlayTables& tables, std::string picturesFolder);

    // A new level of patient `patient` (1 to 6) starts; what the last one saw is forgotten.
    void startLevel(int patient);
    // One trace line of the game ("cured 4", "page 2 cleared", "photo /a/b.png", ...).
    void traced(const std::string& what, double time);
    // An error or assertion line of the log.
    void errorLogged(const std::string& message);
    // After each reading of the screen: the ailments on show, by type.
    void screenRead(double time, const std::map<int, const SeenNode*>& ailments);
    // The photo is being taken: the screen as it is now (null without drawing) and where the patient is.
    void photoTaken(engine::RefPtr<engine::Bitmap> screen, const engine::Rect& patientBox);

    // The level is over: "" when all was seen, else one line saying what is missing.
    std::string finishLevel() const;

    // The ailment types of the patient (the targets of its pages' tools and of the endoscopes).
    std::set<int> ailmentsOf(int patient) const;
    // The ailment types of page `page` (1 to 3 outer, 4 inner) of the patient.
    std::set<int> pageAilments(int patient, int page) const;

private:
    std::string checkPhoto() const;

    const PlayTables& tables_;
    std::string picturesFolder_;
    int patient_ = 0;
    std::set<int> cured_;
    std::set<int> pagesCleared_;
    // Pages cleared whose ailments are looked for on screen once they have settled: page → when.
    std::map<int, double> pagesToLookAt_;
    bool levelComplete_ = false;
    std::string photoPath_;
    std::vector<std::string> faults_;
    engine::RefPtr<engine::Bitmap> screenAtPhoto_;
    engine::Rect patientBox_;
};

} // namespace desktop
