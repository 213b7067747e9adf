// Autoplayer: plays the game as a child would, through the same input path as real touches, keys and
// shakes: it only looks at the screen (the running scene: what is shown, where) and at the tables it has
// read (which tool treats which ailment, how a tool is used), and it only answers with input events. It
// goes from the home page to patient selection, chooses a patient, switches the lamp on, treats every
// page with the tools offered there (drags, holds, taps, shakes), guides an endoscope to the throat,
// moves the magnifier and uses the inner tools, opens the level-complete overlay, draws on the tongue and
// rubs part of it out, takes the photo and sends it, and goes on to the next patient; after the last
// one it goes home. Each step is a trace line "autoplay <step>". When nothing it does changes the screen
// for 30 s of game time it gives up, naming the page, the ailments left and the tools it tried; a level
// that takes more than 10 minutes of game time ends the run as well. A level counts only when its
// LevelAudit, fed with the game's trace and error lines, finds that it really was finished. After each
// level's photo it writes the process's resident memory at that moment, for soak runs.
#pragma once

#include "GesturePlan.h"
#include "LevelAudit.h"
#include "PlayTables.h"
#include "ScreenReader.h"

#include "base/RefPtr.h"
#include "render/Bitmap.h"

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace desktop {

class DesktopInput;

class Autoplayer {
public:
    enum class Outcome : int {
        Playing = 0, // still at it
        Done = 1,    // every patient played, back on the home page
        Stuck = 2,   // nothing changed for too long; see report()
        Failed = 3,  // a level was played but not finished as it must be, or took too long; see report()
    };
    // Game time without a change on screen after which the autoplayer gives up.
    static constexpr double kStuckSeconds = 30.0;
    // Game time a level may take, from the patient's choice to the photo closed.
    static constexpr double kLevelSeconds = 600.0;
    // The picture last drawn on screen; null where nothing is drawn.
    using FrameReader = std::function<engine::RefPtr<engine::Bitmap>()>;

    // `patients`: ids 1 to 6, played in this order (one may come more than once). With `tryBackKey`, at
    // each stage of a level it first presses the back key once and writes what came of it. Photos are
    // looked for in `picturesFolder`; `readFrame` shows what the screen showed when a photo was taken.
    // `seed` draws its own choices (the order of the ailments, which endoscope, where it takes a tool and
    // the way it carries it), from a generator of its own, so that the game's random draws stay the game's.
    Autoplayer(PlayTables tables, std::vector<int> patients, std::string picturesFolder,
               FrameReader readFrame, unsigned int seed, bool tryBackKey = false);

    // What the game traced ("cured 3") at game time `time`, and the errors it logged.
    void traced(const std::string& what, double time) { audit_.traced(what, time); }
    void errorLogged(const std::string& message) { audit_.errorLogged(message); }

    // One frame: hands the input due now to `input`, and when the last gesture is over, reads the screen
    // below `scene` and plans the next one.
    void step(double time, engine::Node* scene, DesktopInput& input);

    Outcome outcome() const { return outcome_; }
    // Why it stopped when stuck.
    const std::string& report() const { return report_; }

private:
    // What the current level has got to, as far as the autoplayer has done it.
    struct Level {
        int patient = 0;
        // Game time of the patient's choice.
        double startedAt = 0.0;
        bool drawn = false;
        bool photographed = false;
        bool sent = false;
        // Photo taken: the level is counted.
        bool finished = false;
        // The stages whose back key has been tried, and the one being tried now ("" for none).
        std::set<std::string> backKeyTried;
        std::string backKeyStage;
        // A press whose overlay has not shown its buttons yet.
        bool awaitingPhoto = false;
        bool awaitingLevelComplete = false;
        // Per ailment type, how often it was worked on, and the tools tried on it.
        std::map<int, int> attempts;
        std::map<int, std::set<int>> toolsTried;
        int shakes = 0;
        // The ailment the magnifier was last moved over (-1: none).
        int glassAimedAt = -1;
        // The tool parked on an ailment (-1: none), and where the finger picked it up.
        int parked = -1;
        engine::Vec2 parkedHome;
        // The endoscope this level is guided with.
        int endoscope = 15;
    };

    void decide(double time);
    // The stage of the level on screen for the back key's sake ("" when there is nothing to try).
    std::string stageName() const;
    // Presses the back key once per stage, then reads what it did; false when there is nothing to do.
    bool tryBackKey(double time);
    bool readBackKey(double time);
    // Each takes the screen when it is the one shown; false when it is not.
    bool answerMessageBox(double time);
    bool handleSnapshot(double time);
    bool handleLevelComplete(double time);
    bool handleGame(double time);
    bool handlePatientSelection(double time);
    bool handleHome(double time);

    // The game screen's stages.
    bool drawOnTongue(double time);
    bool afterTheLevel(double time);
    bool treatPage(double time);
    // A tap or a shake for the tool parked on its ailment; false when no tool is parked.
    bool workParkedTool(double time, const std::map<int, const SeenNode*>& tools);
    bool guideEndoscope(double time);
    bool followArrow(double time);
    void useTool(double time, const SeenNode& tool, const ToolRow& row, const SeenNode& ailment);
    void leaveLevel(double time);

    // On-screen pictures of tools and ailments, by type.
    std::map<int, const SeenNode*> toolsOnScreen() const;
    std::map<int, const SeenNode*> ailmentsOnScreen() const;
    bool onScreen(const SeenNode& node) const;
    // The picture is hidden but its animation shows the ailment.
    bool isAnimated(const SeenNode& picture) const;
    const SeenNode* shownBelow(const std::string& ancestor, const std::string& name) const;
    std::string pageName() const;

    void tapNode(double time, const SeenNode& node, const char* step);
    void pressNode(double time, const SeenNode& node, const char* step);
    void wait(double time, double seconds);
    void note(const std::string& step) const;
    void watchProgress(double time);
    void watchLevelTime(double time);
    // The patient figure's box on screen; empty when it is not shown.
    engine::Rect patientBox() const;
    // A number drawn evenly from [low, high].
    float draw(float low, float high);

    PlayTables tables_;
    std::vector<int> patients_;
    bool tryBackKey_ = false;
    std::size_t nextPatient_ = 0;
    int levelsPlayed_ = 0;
    Level level_;
    FrameReader readFrame_;
    std::mt19937 random_;
    LevelAudit audit_;
    ScreenReader screen_;
    GesturePlan plan_;
    double readyAt_ = 0.0;
    std::string progressKey_;
    double progressAt_ = 0.0;
    Outcome outcome_ = Outcome::Playing;
    std::string report_;
};

} // namespace desktop
