#include "Autoplayer.h"

#include "DesktopInput.h"

#include "core/Trace.h"
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

// The layouts' roots, which tell the screens and overlays apart.
constexpr const char* kGameMenu = "Panel_game_menu";
constexpr const char* kMenuFrame = "Panel_menu_frame";
constexpr const char* kSnapshot = "Panel_snapshot";
constexpr const char* kLevelComplete = "Panel_game_pass";
constexpr const char* kMessageBox = "Panel_message_box";
constexpr const char* kRoles = "Panel_roles";

// The drawing on the tongue: a stroke turning at the middle of the tongue, part of which the eraser takes
// away again near the turn.
constexpr engine::Vec2 kStrokeFrom(180, 470);
constexpr engine::Vec2 kStrokeTurn(300, 530);

// How often one ailment is worked on before the autoplayer turns to the next one.
constexpr int kAttemptsPerAilment = 12;
// A parked tool counts as gone home once it is this close to where it was picked up.
constexpr float kHomeDistance = 30.0f;

// Widgets whose coming and going counts as a change of the screen (besides the ailments).
constexpr const char* kMarkers[] = {
    "Button_start",      "Panel_game_menu",    "Image_light_off",   "Image_light_on",
    "Button_arrow_left", "Button_arrow_right", "Panel_items_in",    "Image_neikuijing_free",
    "Image_toushijing",  "Button_draw_menu",   "Panel_draw_menu",   "Button_camera",
    "Button_photograph", "Button_email",       "Panel_message_box", "Button_next",
};

// The process's resident set now (VmRSS), in kB; 0 where the system does not tell. Not the peak, which
// start-up sets and a slow leak does not reach for many levels.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

} // namespace

Autoplayer::Autoplayer(PlayTables tables, std::vector<int> patients, std::string picturesFolder,
                       FrameReader readFrame, unsigned int seed, bool tryBackKey)
    : tables_(std::move(tables))
    , patients_(std::move(patients))
    , tryBackKey_(tryBackKey)
    , readFrame_(std::move(readFrame))
    , random_(seed)
    , audit_(tables_, std::move(picturesFolder)) {}

void Autoplayer::step(double time, engine::Node* scene, DesktopInput& input) {
    for (const ScriptedInput& event : plan_.takeDue(time)) {
        input.inject(event, time);
    }
    if (outcome_ != Outcome::Playing || !plan_.isEmpty() || time < readyAt_) {
        return;
    }
    screen_.read(scene);
    audit_.screenRead(time, ailmentsOnScreen());
    watchProgress(time);
    watchLevelTime(time);
    if (outcome_ == Outcome::Playing) {
        decide(time);
    }
}

void Autoplayer::decide(double time) {
    if (tryBackKey_ && (readBackKey(time) || tryBackKey(time))) {
        return;
    }
    if (answerMessageBox(time) || handleSnapshot(time) || handleLevelComplete(time) || handleGame(time) ||
        handlePatientSelection(time) || handleHome(time)) {
        return;
    }
    // A fade, the loading screen or the waiting screen: nothing to touch yet.
    wait(time, 0.25);
}

// --- The back key --------------------------------------------------------------------------------

std::string Autoplayer::stageName() const {
    if (!screen_.shown(kGameMenu)) {
        return "";
    }
    if (shownBelow(kSnapshot, "Button_email")) {
        return "the photo";
    }
    if (shownBelow(kLevelComplete, "Button_photograph")) {
        return "the level-complete overlay";
    }
    // An overlay on its way in.
    if (level_.awaitingPhoto || level_.awaitingLevelComplete) {
        return "";
    }
    if (screen_.shown(kMessageBox)) {
        return "";
    }
    if (shownBelow(kGameMenu, "Image_light_off")) {
        return "the dark mouth";
    }
    if (shownBelow(kGameMenu, "Panel_draw_menu")) {
        return "the drawing";
    }
    if (shownBelow(kGameMenu, "Button_draw_menu")) {
        return "the drawing menu";
    }
    const std::string page = pageName();
    return page == "the game screen" || page == "a screen without tools" ? "" : page;
}

bool Autoplayer::tryBackKey(double time) {
    const std::string stage = stageName();
    if (stage.empty() || level_.backKeyTried.count(stage) != 0) {
        return false;
    }
    level_.backKeyTried.insert(stage);
    level_.backKeyStage = stage;
    note("back key on " + stage);
    plan_.backKey(time);
    wait(time, 0.8);
    return true;
}

bool Autoplayer::readBackKey(double time) {
    if (level_.backKeyStage.empty()) {
        return false;
    }
    const std::string stage = level_.backKeyStage;
    const SeenNode* no = shownBelow(kMessageBox, "Button_no");
    if (no) {
        // The question whether to start over. On the first stage the back key answers it too (with its
        // default, no); elsewhere the autoplayer answers no itself.
        note("back key on " + stage + ": asks to start over");
        if (stage == "the dark mouth") {
            level_.backKeyStage = "the question";
            plan_.backKey(time);
        } else {
            level_.backKeyStage.clear();
            tapNode(time, *no, "no, go on");
        }
        wait(time, 0.8);
        return true;
    }
    level_.backKeyStage.clear();
    if (stage == "the question") {
        note("back key on the question: answered, the level goes on");
    } else if (stage == "the photo") {
        note(std::string("back key on the photo: ") + (screen_.shown(kSnapshot) ? "still shown" : "closed"));
        // Closed before it was sent: it is taken again.
        level_.sent = false;
        level_.awaitingPhoto = false;
    } else if (stage == "the level-complete overlay") {
        note(std::string("back key on the level-complete overlay: ") +
             (shownBelow(kLevelComplete, "Button_photograph") ? "ignored" : "closed"));
    } else {
        note("back key on " + stage + ": nothing");
    }
    return false;
}

// --- Screens and overlays ------------------------------------------------------------------------

bool Autoplayer::answerMessageBox(double time) {
    if (const SeenNode* ok = shownBelow(kMessageBox, "Button_ok")) {
        tapNode(time, *ok, "message ok");
        wait(time, 1.0);
        return true;
    }
    // The only question the autoplayer brings up is whether to leave for the home page.
    if (const SeenNode* yes = shownBelow(kMessageBox, "Button_yes")) {
        tapNode(time, *yes, "message yes");
        wait(time, 1.0);
        return true;
    }
    return false;
}

bool Autoplayer::handleSnapshot(double time) {
    const SeenNode* email = shownBelow(kSnapshot, "Button_email");
    const SeenNode* close = shownBelow(kSnapshot, "Button_close");
    if (!email || !close) {
        if (!level_.awaitingPhoto) {
            return false;
        }
        // The camera's flash, before the picture shows.
        wait(time, 0.2);
        return true;
    }
    level_.awaitingPhoto = false;
    if (!level_.sent) {
        level_.sent = true;
        tapNode(time, *email, "photo send");
        // The picture is saved, handed to the album a second later and then sent.
        wait(time, 1.8);
    } else {
        level_.photographed = true;
        tapNode(time, *close, "photo close");
        wait(time, 1.0);
    }
    return true;
}

bool Autoplayer::handleLevelComplete(double time) {
    if (const SeenNode* photograph = shownBelow(kLevelComplete, "Button_photograph")) {
        level_.awaitingLevelComplete = false;
        tapNode(time, *photograph, "level complete");
        wait(time, 1.2);
        return true;
    }
    if (level_.awaitingLevelComplete) {
        // The card pops in first; its buttons come after.
        wait(time, 0.2);
        return true;
    }
    return false;
}

bool Autoplayer::handleGame(double time) {
    if (!screen_.shown(kGameMenu)) {
        return false;
    }
    if (const SeenNode* lamp = shownBelow(kGameMenu, "Image_light_off")) {
        pressNode(time, *lamp, "lamp");
        wait(time, 1.5);
        return true;
    }
    if (drawOnTongue(time) || afterTheLevel(time) || treatPage(time) || followArrow(time) ||
        guideEndoscope(time)) {
        return true;
    }
    wait(time, 0.25);
    return true;
}

bool Autoplayer::handlePatientSelection(double time) {
    const SeenNode* centre = shownBelow(kRoles, "Image_role_3");
    if (!centre) {
        return false;
    }
    if (nextPatient_ >= patients_.size()) {
        if (const SeenNode* home = screen_.shown("Button_home_page")) {
            tapNode(time, *home, "home");
            wait(time, 1.0);
            return true;
        }
        return false;
    }
    const int wanted = patients_[nextPatient_];
    const PatientRow* row = tables_.patient(wanted);
    if (row && centre->texture == row->checkImage) {
        level_ = Level();
        level_.patient = wanted;
        level_.startedAt = time;
        level_.endoscope = draw(0.0f, 1.0f) < 0.5f ? 15 : 16;
        audit_.startLevel(wanted);
        ++nextPatient_;
        tapNode(time, *centre, ("patient " + std::to_string(wanted)).c_str());
        // The choice's effect, the waiting screen and the game screen coming in.
        wait(time, 7.0);
    } else if (const SeenNode* arrow = screen_.shown("Image_arrow_right")) {
        tapNode(time, *arrow, "next patient on the carousel");
        wait(time, 0.8);
    } else {
        wait(time, 0.25);
    }
    return true;
}

bool Autoplayer::handleHome(double time) {
    const SeenNode* start = screen_.shown("Button_start");
    if (!start) {
        return false;
    }
    if (nextPatient_ < patients_.size()) {
        tapNode(time, *start, "start");
        wait(time, 2.0);
    } else {
        note("done");
        outcome_ = Outcome::Done;
    }
    return true;
}

// --- The game screen -------------------------------------------------------------------------------

bool Autoplayer::drawOnTongue(double time) {
    if (!shownBelow(kGameMenu, "Panel_draw_menu")) {
        return false;
    }
    const SeenNode* back = shownBelow(kGameMenu, "Button_back");
    if (!level_.drawn) {
        level_.drawn = true;
        // A wavy stroke across the tongue with the brush, then part of it rubbed out.
        note("draw");
        double at = plan_.drag(time, kStrokeFrom, kStrokeTurn, 0.0, false);
        at = plan_.drag(at, kStrokeTurn, {460, 450}, 0.2, true);
        const SeenNode* eraser = shownBelow(kGameMenu, "Image_eraser_off");
        if (eraser) {
            // The eraser answers only once the stroke is drawn, one piece a frame.
            plan_.press(at + 0.6, eraser->centre, 0.05);
            note("eraser");
            at = plan_.drag(at + 1.0, {280, 550}, {340, 470}, 0.2, true);
        }
        readyAt_ = at + 0.8;
        return true;
    }
    if (back) {
        tapNode(time, *back, "drawing done");
        wait(time, 1.0);
    }
    return true;
}

bool Autoplayer::afterTheLevel(double time) {
    const SeenNode* drawMenu = shownBelow(kGameMenu, "Button_draw_menu");
    if (!drawMenu) {
        return false;
    }
    if (!level_.drawn) {
        tapNode(time, *drawMenu, "drawing menu");
        wait(time, 1.0);
    } else if (!level_.photographed) {
        if (const SeenNode* camera = shownBelow(kGameMenu, "Button_camera")) {
            level_.sent = false;
            level_.awaitingPhoto = true;
            audit_.photoTaken(readFrame_ ? readFrame_() : engine::RefPtr<engine::Bitmap>(), patientBox());
            tapNode(time, *camera, "photo");
            wait(time, 1.0);
        } else {
            wait(time, 0.25);
        }
    } else {
        leaveLevel(time);
    }
    return true;
}

void Autoplayer::leaveLevel(double time) {
    if (!level_.finished) {
        level_.finished = true;
        if (const std::string fault = audit_.finishLevel(); !fault.empty()) {
            report_ = fault;
            note(report_);
            outcome_ = Outcome::Failed;
            return;
        }
        ++levelsPlayed_;
        note("level " + std::to_string(levelsPlayed_) + " done, rss " + std::to_string(ResidentKilobytes()) +
             " kB");
    }
    if (nextPatient_ < patients_.size()) {
        if (const SeenNode* next = shownBelow(kMenuFrame, "Button_next")) {
            tapNode(time, *next, "next patient");
            wait(time, 2.0);
            return;
        }
    }
    // The last patient: home, through the menu and its question.
    if (const SeenNode* home = shownBelow(kMenuFrame, "Button_home");
        home && shownBelow(kMenuFrame, "Button_close")) {
        tapNode(time, *home, "home");
        wait(time, 1.0);
    } else if (const SeenNode* menu = shownBelow(kMenuFrame, "Button_menu")) {
        tapNode(time, *menu, "menu");
        wait(time, 1.2);
    } else {
        wait(time, 0.25);
    }
}

bool Autoplayer::workParkedTool(double time, const std::map<int, const SeenNode*>& tools) {
    if (level_.parked < 0) {
        return false;
    }
    const auto found = tools.find(level_.parked);
    const ToolRow* row = tables_.tool(level_.parked);
    if (found == tools.end() || !row || found->second->centre.distance(level_.parkedHome) < kHomeDistance) {
        // Back in the tray: its ailment is done, or took no more.
        level_.parked = -1;
        return false;
    }
    if (row->handles(16) && level_.shakes++ % 2 == 0) {
        note("shake");
        plan_.shake(time);
    } else {
        tapNode(time, *found->second, "tap the tool");
    }
    wait(time, 1.6);
    return true;
}

bool Autoplayer::treatPage(double time) {
    const std::map<int, const SeenNode*> tools = toolsOnScreen();
    if (workParkedTool(time, tools)) {
        return true;
    }
    const std::map<int, const SeenNode*> ailments = ailmentsOnScreen();
    // Under the dark mask only the magnifier's circle shows the throat: it goes over an ailment first.
    const SeenNode* glass = shownBelow(kGameMenu, "Image_toushijing");
    const bool dark = glass && shownBelow(kGameMenu, "Image_mask");
    // The ailments in an order of the seed's: a child starts anywhere.
    std::vector<std::pair<int, const SeenNode*>> order(ailments.begin(), ailments.end());
    std::shuffle(order.begin(), order.end(), random_);
    for (const auto& [ailment, picture] : order) {
        if (ailment == PlayTables::kUpperTongue || level_.attempts[ailment] >= kAttemptsPerAilment) {
            continue;
        }
        for (const auto& [type, tool] : tools) {
            const ToolRow* row = tables_.tool(type);
            if (!row || type >= 15 ||
                std::find(row->targets.begin(), row->targets.end(), ailment) == row->targets.end()) {
                continue;
            }
            // In the dark an ailment is treated only while the glass shows it, as a child must. The glass
            // is moved over it once: it cannot go below where it started, so it may not reach every one.
            const float lens = glass ? glass->box.size.width * 0.5f * 0.96f : 0.0f;
            if (dark && glass->centre.distance(picture->centre) > lens) {
                if (level_.glassAimedAt == ailment) {
                    break;
                }
                level_.glassAimedAt = ailment;
                note("magnifier");
                const double end = plan_.drag(time, glass->centre, picture->centre, 0.2, true);
                readyAt_ = end + 0.3;
                return true;
            }
            ++level_.attempts[ailment];
            level_.toolsTried[ailment].insert(type);
            useTool(time, *tool, *row, *picture);
            return true;
        }
    }
    return false;
}

void Autoplayer::useTool(double time, const SeenNode& tool, const ToolRow& row, const SeenNode& ailment) {
    // Where on its picture the tool works, and how far the finger must carry it to put that on the ailment.
    const engine::Size& size = tool.node->getContentSize();
    const float sx = size.width > 0 ? tool.box.size.width / size.width : 1.0f;
    const float sy = size.height > 0 ? tool.box.size.height / size.height : 1.0f;
    const engine::Vec2 working(tool.box.origin.x + (row.trigger.origin.x + row.trigger.size.width / 2) * sx,
                               tool.box.origin.y + (row.trigger.origin.y + row.trigger.size.height / 2) * sy);
    // The finger takes the tool somewhere near its middle and carries it along a curve of its own.
    const engine::Vec2 grab(draw(-0.2f, 0.2f) * tool.box.size.width,
                            draw(-0.2f, 0.2f) * tool.box.size.height);
    const engine::Vec2 from = tool.centre + grab;
    const engine::Vec2 to = from + (ailment.centre - working);
    const engine::Vec2 way = to - from;
    const engine::Vec2 across = way.length() > 0 ? engine::Vec2(-way.y, way.x) * (1.0f / way.length()) : way;
    const engine::Vec2 bend = (from + to) * 0.5f + across * draw(-40.0f, 40.0f);
    note("tool " + std::to_string(row.type) + " on ailment " + ailment.name);
    const double start = plan_.drag(time, from, bend, 0.0, false);
    double end = 0.0;
    if (row.handles(4)) {
        // It parks on the ailment; then each tap on it (or a shake, where the tool takes one) works once.
        end = plan_.drag(start, bend, to, 0.3, true) + 0.9;
        level_.parked = row.type;
        level_.parkedHome = tool.centre;
    } else if (row.handles(15)) {
        // It picks the ailment up at the end of its animation, and carries it off when let go.
        end = plan_.drag(start, bend, to, 2.0, false);
        end = plan_.drag(end, to, to + engine::Vec2(0, -40), 0.3, true);
        end += 1.5;
    } else {
        // It works while it touches the ailment: held there with small movements, then let go.
        end = plan_.drag(start, bend, to, 0.5, false);
        engine::Vec2 at = to;
        for (int i = 0; i < 8; ++i) {
            const engine::Vec2 next = to + engine::Vec2(i % 2 ? 6.0f : -6.0f, i % 4 < 2 ? 4.0f : -4.0f);
            end = plan_.drag(end, at, next, 0.35, false);
            at = next;
        }
        plan_.lift(end + 0.1, at);
        end += 1.0;
    }
    readyAt_ = end;
}

bool Autoplayer::followArrow(double time) {
    for (const char* name : {"Button_arrow_right", "Button_arrow_left"}) {
        if (const SeenNode* arrow = shownBelow(kGameMenu, name)) {
            const bool right = arrow->name == "Button_arrow_right";
            // The right arrow of the endoscope stage opens the level-complete overlay.
            const std::map<int, const SeenNode*> tools = toolsOnScreen();
            level_.awaitingLevelComplete = right && (tools.count(15) != 0 || tools.count(16) != 0);
            pressNode(time, *arrow, right ? "arrow right" : "arrow left");
            wait(time, 1.2);
            return true;
        }
    }
    return false;
}

bool Autoplayer::guideEndoscope(double time) {
    const SeenNode* tongue = screen_.below("Panel_monster_out", "Image_tongue_up");
    if (!tongue) {
        return false;
    }
    // The seed's endoscope first (the second shows the throat without the mask), the other if it is not
    // there.
    for (int type : {level_.endoscope, level_.endoscope == 15 ? 16 : 15}) {
        const SeenNode* endoscope = shownBelow(kGameMenu, PlayTables::toolPictures()[type].picture);
        const ToolRow* row = tables_.tool(type);
        if (endoscope && row && onScreen(*endoscope)) {
            ++level_.attempts[PlayTables::kUpperTongue];
            level_.toolsTried[PlayTables::kUpperTongue].insert(type);
            useTool(time, *endoscope, *row, *tongue);
            return true;
        }
    }
    return false;
}

// --- Reading the screen ----------------------------------------------------------------------------

std::map<int, const SeenNode*> Autoplayer::toolsOnScreen() const {
    std::map<int, const SeenNode*> out;
    for (const PictureName& tool : PlayTables::toolPictures()) {
        const std::string panel = *tool.panel ? tool.panel : kGameMenu;
        // A tool that keeps a copy of itself in the tray has two pictures of its name there.
        const SeenNode* node = shownBelow(panel, tool.picture);
        node = node ? node : screen_.below(panel, tool.picture);
        if (node && onScreen(*node) && (node->shown || isAnimated(*node))) {
            out[tool.type] = node;
        }
    }
    return out;
}

std::map<int, const SeenNode*> Autoplayer::ailmentsOnScreen() const {
    std::map<int, const SeenNode*> out;
    for (const PictureName& ailment : PlayTables::ailmentPictures()) {
        const SeenNode* node = shownBelow(ailment.panel, ailment.picture);
        node = node ? node : screen_.below(ailment.panel, ailment.picture);
        if (node && onScreen(*node) && (node->shown || isAnimated(*node))) {
            out[ailment.type] = node;
        }
    }
    return out;
}

bool Autoplayer::isAnimated(const SeenNode& picture) const {
    // While an ailment moves or reacts, its skeletal animation stands in its place for the picture.
    for (const SeenNode* sibling : screen_.siblingsOf(picture)) {
        if (sibling->shown && sibling->type == "Skeleton" &&
            sibling->position.distance(picture.position) < 1.0f) {
            return true;
        }
    }
    return false;
}

bool Autoplayer::onScreen(const SeenNode& node) const {
    if (screen_.nodes().empty()) {
        return false;
    }
    const engine::Rect& screen = screen_.nodes().front().box;
    return screen.containsPoint(node.centre);
}

const SeenNode* Autoplayer::shownBelow(const std::string& ancestor, const std::string& name) const {
    for (const SeenNode& node : screen_.nodes()) {
        if (node.shown && node.name == name && screen_.isBelow(node, ancestor)) {
            return &node;
        }
    }
    return nullptr;
}

std::string Autoplayer::pageName() const {
    const std::map<int, const SeenNode*> tools = toolsOnScreen();
    const auto has = [&](int type) { return tools.count(type) != 0; };
    if (has(11) || has(12) || has(13) || has(14)) {
        return "the inner page";
    }
    if (has(15) || has(16)) {
        return "the endoscope stage";
    }
    if (has(7) || has(8) || has(9) || has(10)) {
        return "outer page 3";
    }
    if (has(5) || has(6)) {
        return "outer page 2";
    }
    if (has(2) || has(3) || has(4)) {
        return "outer page 1";
    }
    return screen_.shown(kGameMenu) ? "the game screen" : "a screen without tools";
}

// --- Input and bookkeeping -------------------------------------------------------------------------

void Autoplayer::tapNode(double time, const SeenNode& node, const char* step) {
    note(step);
    plan_.tap(time, node.centre);
}

void Autoplayer::pressNode(double time, const SeenNode& node, const char* step) {
    note(step);
    plan_.press(time, node.centre, 0.05);
}

void Autoplayer::wait(double time, double seconds) {
    readyAt_ = std::max(readyAt_, plan_.endTime(time) + seconds);
}

void Autoplayer::note(const std::string& step) const {
    engine::Trace::line("autoplay %s", step.c_str());
}

float Autoplayer::draw(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

void Autoplayer::watchLevelTime(double time) {
    if (level_.patient == 0 || level_.finished || outcome_ != Outcome::Playing ||
        time - level_.startedAt <= kLevelSeconds) {
        return;
    }
    report_ = "patient " + std::to_string(level_.patient) + ": not finished within " +
              std::to_string(static_cast<int>(kLevelSeconds)) + " s of game time, on " + pageName();
    note(report_);
    outcome_ = Outcome::Failed;
}

engine::Rect Autoplayer::patientBox() const {
    // The figure is a skeleton whose bones show pictures: the box around every picture shown.
    engine::Rect box;
    for (const SeenNode& node : screen_.nodes()) {
        if (!node.shown || node.box.size.width <= 0 || node.box.size.height <= 0 ||
            !screen_.isBelow(node, "Panel_role")) {
            continue;
        }
        box = box.size.width > 0 ? box.unionWithRect(node.box) : node.box;
    }
    return box;
}

void Autoplayer::watchProgress(double time) {
    std::ostringstream key;
    key << nextPatient_ << ' ' << level_.drawn << level_.photographed << level_.sent;
    for (const char* marker : kMarkers) {
        key << (screen_.shown(marker) ? '1' : '0');
    }
    if (const SeenNode* centre = shownBelow(kRoles, "Image_role_3")) {
        key << ' ' << centre->texture;
    }
    const std::map<int, const SeenNode*> ailments = ailmentsOnScreen();
    for (const auto& entry : ailments) {
        key << ' ' << entry.first;
    }
    if (key.str() != progressKey_) {
        progressKey_ = key.str();
        progressAt_ = time;
        return;
    }
    if (time - progressAt_ < kStuckSeconds) {
        return;
    }
    std::ostringstream report;
    report << "stuck on " << pageName() << " of patient " << level_.patient << " for "
           << static_cast<int>(kStuckSeconds) << " s: ailments left";
    if (ailments.empty()) {
        report << " none";
    }
    for (const auto& entry : ailments) {
        report << ' ' << entry.first << " (" << entry.second->name << ", tools tried:";
        const auto tried = level_.toolsTried.find(entry.first);
        if (tried == level_.toolsTried.end() || tried->second.empty()) {
            report << " none";
        } else {
            for (int tool : tried->second) {
                report << ' ' << tool;
            }
        }
        report << ')';
    }
    report_ = report.str();
    note(report_);
    outcome_ = Outcome::Stuck;
}

} // namespace desktop
