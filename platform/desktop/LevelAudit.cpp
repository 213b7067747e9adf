/*
 * Gathers evidence while a level is played and at its end tells what was missing, or gives an
 * empty string when nothing was. startLevel has to come first for each level, or evidence from the
 * one before would count. traced follows the progress lines, screenRead compares cleared pages
 * with what is on screen, and photoTaken keeps the picture to compare the saved photo with.
 * finishLevel joins the faults noted on the way with its own final checks.
 */
#include "LevelAudit.h"

#include "PhotoCheck.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace desktop {

namespace {

// The watermark the game puts in the photo's corner.
constexpr const char* kWatermark = "snapshot/logo.png";
// Shares of the watermark's opaque pixels, and of the patient's box, that the photo must show as they are.
constexpr double kWatermarkShare = 0.99;
constexpr double kPatientShare = 0.6;
// The patient breathes and blinks between the screen's reading and the photo.
constexpr int kPatientTolerance = 40;

// A set is sorted and has no duplicates, so 12 and 3 come out as "3 12".
std::string List(const std::set<int>& types) {
    std::string text;
    for (int type : types) {
        text += (text.empty() ? "" : " ") + std::to_string(type);
    }
    return text;
}

} // namespace

LevelAudit::LevelAudit(const PlayTables& tables, std::string picturesFolder)
    : tables_(tables)
    , picturesFolder_(std::move(picturesFolder)) {}

void LevelAudit::startLevel(int patient) {
    patient_ = patient;
    cured_.clear();
    pagesCleared_.clear();
    pagesToLookAt_.clear();
    levelComplete_ = false;
    photoPath_.clear();
    faults_.clear();
    screenAtPhoto_.reset();
    patientBox_ = engine::Rect();
}

// Joins the targets of the tools on one page. Pages count from 1 while the table's array counts
// from 0. An unknown patient or page gives an empty set, and a tool the table lacks adds nothing.
std::set<int> LevelAudit::pageAilments(int patient, int page) const {
    std::set<int> out;
    const PatientRow* row = tables_.patient(patient);
    if (!row || page < 1 || page > 4) {
        return out;
    }
    for (int type : row->pageTools[page - 1]) {
        if (const ToolRow* tool = tables_.tool(type)) {
            out.insert(tool->targets.begin(), tool->targets.end());
        }
    }
    return out;
}

std::set<int> LevelAudit::ailmentsOf(int patient) const {
    std::set<int> out;
    for (int page = 1; page <= 4; ++page) {
        const std::set<int> ailments = pageAilments(patient, page);
        out.insert(ailments.begin(), ailments.end());
    }
    // Tools 15 and 16 are added for every patient, straight from the tool table and not from the
    // patient's row.
    for (int endoscope : {15, 16}) {
        if (const ToolRow* tool = tables_.tool(endoscope)) {
            out.insert(tool->targets.begin(), tool->targets.end());
        }
    }
    return out;
}

// Lines that match none of the patterns are ignored. The order matters: a cure has to be traced
// before its page is cleared, because a fault noted at the clearing is not taken back.
void LevelAudit::traced(const std::string& what, double time) {
    int number = 0;
    char rest[16] = {};
    if (std::sscanf(what.c_str(), "cured %d", &number) == 1) {
        // sscanf returns how many values it read, so 1 means that a number followed the word.
        cured_.insert(number);
    } else if (std::sscanf(what.c_str(), "page %d %15s", &number, rest) == 2 &&
               std::string(rest) == "cleared") {
        pagesCleared_.insert(number);
        std::set<int> left;
        for (int type : pageAilments(patient_, number)) {
            if (!cured_.count(type)) {
                left.insert(type);
            }
        }
        if (!left.empty()) {
            faults_.push_back("page " + std::to_string(number) +
                              " cleared with ailments not cured: " + List(left));
        }
        // The page is not judged on screen before this time. Clearing it again starts the wait
        // anew.
        pagesToLookAt_[number] = time + kPageSettleSeconds;
    } else if (what == "level complete") {
        levelComplete_ = true;
    } else if (what.rfind("photo ", 0) == 0) {
        // The path is all that follows the six characters of "photo ", spaces included; a later
        // photo replaces an earlier one.
        photoPath_ = what.substr(6);
    }
}

// Any logged error makes the level fail, whatever else went well.
void LevelAudit::errorLogged(const std::string& message) {
    faults_.push_back("an error was logged: " + message);
}

void LevelAudit::screenRead(double time, const std::map<int, const SeenNode*>& ailments) {
    // erase returns the next element, so the iterator is stepped by hand only for pages still
    // waiting. Each page is judged once, by the first reading at or after its time.
    for (auto it = pagesToLookAt_.begin(); it != pagesToLookAt_.end();) {
        if (time < it->second) {
            ++it;
            continue;
        }
        std::set<int> shown;
        for (int type : pageAilments(patient_, it->first)) {
            if (ailments.count(type)) {
                shown.insert(type);
            }
        }
        if (!shown.empty()) {
            faults_.push_back("page " + std::to_string(it->first) +
                              " cleared with ailments still shown: " + List(shown));
        }
        it = pagesToLookAt_.erase(it);
    }
}

// screen may be null when nothing is drawn, and checkPhoto then stops after the checks of the
// file.
void LevelAudit::photoTaken(engine::RefPtr<engine::Bitmap> screen, const engine::Rect& patientBox) {
    screenAtPhoto_ = std::move(screen);
    patientBox_ = patientBox;
}

std::string LevelAudit::finishLevel() const {
    // Works on a copy, so the evidence stays unchanged and asking twice adds no fault twice.
    std::vector<std::string> missing = faults_;
    std::set<int> uncured;
    for (int type : ailmentsOf(patient_)) {
        if (!cured_.count(type)) {
            uncured.insert(type);
        }
    }
    if (!uncured.empty()) {
        missing.push_back("ailments not cured: " + List(uncured));
    }
    for (int page = 1; page <= 4; ++page) {
        if (!pagesCleared_.count(page)) {
            missing.push_back("page " + std::to_string(page) + " not cleared");
        }
    }
    if (!levelComplete_) {
        missing.push_back("the level-complete overlay was not shown");
    }
    if (const std::string photo = checkPhoto(); !photo.empty()) {
        missing.push_back(photo);
    }
    if (missing.empty()) {
        return "";
    }
    std::ostringstream line;
    // Faults are joined in one line, such as "patient 3: page 2 not cleared; page 4 not cleared".
    line << "patient " << patient_ << ": ";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        line << (i ? "; " : "") << missing[i];
    }
    return line.str();
}

// Returns the first problem found, or an empty string. The file's place and existence are checked
// before its pixels.
std::string LevelAudit::checkPhoto() const {
    if (photoPath_.empty()) {
        return "no photo was handed to the album (pictures folder " + picturesFolder_ + ")";
    }
    std::error_code ec;
    // Resolves links and dots so that two spellings of one folder compare equal. It accepts a path
    // that does not exist, which leaves that case to its own message below. The photo has to lie
    // directly in the folder, not in a folder inside it.
    const std::filesystem::path path = std::filesystem::weakly_canonical(photoPath_, ec);
    const std::filesystem::path folder = std::filesystem::weakly_canonical(picturesFolder_, ec);
    if (path.parent_path() != folder) {
        return "the photo " + photoPath_ + " is not in the pictures folder " + picturesFolder_;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        return "the photo " + photoPath_ + " does not exist";
    }
    engine::RefPtr<engine::Bitmap> photo(engine::Bitmap::create());
    if (!photo->initWithImageFile(photoPath_)) {
        return "the photo " + photoPath_ + " does not decode";
    }
    // Without drawing the photo is an empty picture: only its file can be checked.
    if (!screenAtPhoto_) {
        return "";
    }
    engine::RefPtr<engine::Bitmap> watermark(engine::Bitmap::create());
    if (watermark->initWithImageFile(kWatermark)) {
        const PhotoCheck::WatermarkMatch match = PhotoCheck::matchWatermark(*photo, *watermark);
        // Without the test for 0, a watermark with no opaque pixel would pass, as 0 is not less
        // than 0. Of 1000 opaque pixels, 980 matching are too few and 995 are enough.
        if (match.opaque == 0 || match.matching < match.opaque * kWatermarkShare) {
            return "the photo " + photoPath_ + " lacks the watermark";
        }
    }
    // An empty box leaves no pixels to compare, so it gets its own message instead of a share.
    if (patientBox_.size.width <= 0) {
        return "the patient was not on screen when the photo " + photoPath_ + " was taken";
    }
    const double share = PhotoCheck::sameShare(*photo, *screenAtPhoto_, patientBox_, kPatientTolerance);
    if (share < kPatientShare) {
        // The cast drops the fraction, so a share of 0.597 is shown as 59 %.
        return "the photo " + photoPath_ + " does not show the patient (" +
               std::to_string(static_cast<int>(share * 100)) + " % of the patient's box as on screen)";
    }
    return "";
}

} // namespace desktop
