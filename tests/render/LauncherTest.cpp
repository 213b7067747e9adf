/*
 * Drives the desktop launcher and the pieces it is built from, and checks what comes out at the
 * other end. Scripted input and command-line options go in; touches recorded by listeners, a
 * dumped scene tree, a saved screenshot and log lines are compared with worked-out values. The
 * script parser is tested alone as well, on malformed lines, on a file far larger than its
 * read-ahead, and on lines written by its own formatter. The last test draws a marker and clicks
 * on it, so that drawing and input have to agree on one mapping between window pixels and design
 * points. Listeners write into a record owned by the test, which therefore has to outlive them.
 */
#include "DesktopInput.h"
#include "DesktopLauncher.h"
#include "InputScript.h"
#include "LaunchOptions.h"
#include "SceneTreeDump.h"
#include "core/Stage.h"
#include "events/EventDispatcher.h"
#include "events/InputQueue.h"
#include "events/KeyListener.h"
#include "events/Touch.h"
#include "events/TouchListener.h"
#include "render/Bitmap.h"
#include "scene/Scene.h"
#include "scene/SolidLayer.h"
#include "support/DemoApplication.h"
#include "support/HeadlessGL.h"
#include "support/LogCapture.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "system/Application.h"
#include "system/View.h"
#include "ui/ImageWidget.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;
using testing_support::colorNear;

namespace {

// What the listeners and the application saw, as text in order of arrival, so that one vector
// comparison checks contents and order together.
struct Seen {
    std::vector<std::string> events;
};

// Records touches in `seen`, which the callbacks hold by reference: it must live until the
// listener is gone. With a node the listener is attached to that node; with null it is a fixed
// listener bound to no node, and the caller has to remove it.
void listenToTouches(Seen& seen, Node* node) {
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&seen](Touch* touch, Event*) {
        // Each entry carries the rounded position and the frame number, as in "began 320 533 f3",
        // so a touch that arrives on the wrong frame fails the comparison too.
        seen.events.push_back(
            stringf("began %.0f %.0f f%llu", touch->getLocation().x, touch->getLocation().y,
                    static_cast<unsigned long long>(Stage::getInstance()->getFrameCount())));
        // Accepting the touch here is what lets the matching ended callback follow.
        return true;
    };
    listener->onTouchEnded = [&seen](Touch* touch, Event*) {
        seen.events.push_back(
            stringf("ended %.0f %.0f f%llu", touch->getLocation().x, touch->getLocation().y,
                    static_cast<unsigned long long>(Stage::getInstance()->getFrameCount())));
    };
    if (node) {
        Stage::getInstance()->getEventDispatcher()->addNodeListener(listener, node);
    } else {
        Stage::getInstance()->getEventDispatcher()->addFixedListener(listener, 1);
    }
}

// An application like the game's: it asks the host for its view and listens on its scene.
class ListeningApplication : public Application {
public:
    explicit ListeningApplication(Seen& seen)
        : seen_(seen) {}

    // Builds the view first, because the design resolution is set on it, and starts the scene
    // last, once its children and listeners are in place. Without a view there is nothing to run
    // on, so the launch reports failure.
    bool onLaunch() override {
        View* view = View::createWithFrame("Test", Rect(0, 0, 480, 800), 1.0f);
        if (!view) {
            return false;
        }
        Stage::getInstance()->setView(view);
        view->setDesignResolution(640, 1066, FitPolicy::Stretch);
        Scene* scene = Scene::create();
        scene->setName("root");
        SolidLayer* layer = SolidLayer::create(Color4B(10, 20, 30, 255), 100, 50);
        // The name, tag, position and uneven scale are all different from one another so that the
        // tree dump can be checked field by field and a swapped pair would show.
        layer->setName("panel");
        layer->setTag(7);
        layer->setPosition(20, 30);
        layer->setScale(2, 3);
        scene->addChild(layer);
        ImageWidget* picture = ImageWidget::create("dot.png");
        picture->setName("picture");
        layer->addChild(picture);
        listenToTouches(seen_, scene);
        auto* keys = KeyListener::create();
        // Only the release of the back key is recorded, so one scripted `key back` gives a single
        // entry.
        keys->onKeyReleased = [this](KeyEvent::KeyCode key, Event*) {
            if (key == KeyEvent::KeyCode::KEY_BACK) {
                seen_.events.push_back("back");
            }
        };
        Stage::getInstance()->getEventDispatcher()->addNodeListener(keys, scene);
        Stage::getInstance()->startWithScene(scene);
        return true;
    }
    void onBackground() override { seen_.events.push_back("background"); }
    void onForeground() override { seen_.events.push_back("foreground"); }

private:
    // Not owned; the record is declared before the application in the test and read after it is
    // destroyed.
    Seen& seen_;
};

TEST(LauncherTest, ScriptedInputReachesListenersThroughTheLauncher) {
    testing_support::TempDir dir;
    testing_support::writeSolidPicture(dir, "dot.png", 4, 4);
    // Covers a comment on its own line and one trailing an event; neither may disturb the events
    // around it.
    const std::string script = dir.write("input.txt", "# a tap, the back key, a trip to the background\n"
                                                      "0.05 tap 320 533\n"
                                                      "0.10 key back\n"
                                                      "0.12 background\n"
                                                      "0.15 foreground   # back again\n");
    desktop::LaunchOptions options;
    options.noRender = true;
    // The last event, at 0.15 s, falls on frame 9 (0.15 × 60), so 12 frames leave room for the
    // whole script to play.
    options.frames = 12;
    options.inputFile = script;
    options.dumpTreeFile = dir.path() + "tree.json";
    options.assets = dir.path();
    // Declared outside the block below so that the record and the status survive the launcher and
    // the application.
    Seen seen;
    int status = 0;
    {
        desktop::DesktopLauncher launcher(options);
        ListeningApplication application(seen);
        status = launcher.run(application);
    }
    EXPECT_EQ(status, 0);
    // Frame n runs at n/60 s: the tap is due at frame 3 and lifted a frame later.
    const std::vector<std::string> expected = {"began 320 533 f3", "ended 320 533 f4", "back", "background",
                                               "foreground"};
    EXPECT_EQ(seen.events, expected);

    // The tree as it was at exit.
    std::ifstream in(options.dumpTreeFile);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document tree;
    tree.Parse(json.c_str());
    // Fatal on purpose: the lookups by key below are only valid on a JSON object, and a missing or
    // broken dump would not parse to one.
    ASSERT_TRUE(tree.IsObject());
    EXPECT_STREQ(tree["type"].GetString(), "Scene");
    EXPECT_STREQ(tree["name"].GetString(), "root");
    const auto& panel = tree["children"][0];
    EXPECT_STREQ(panel["type"].GetString(), "SolidLayer");
    EXPECT_STREQ(panel["name"].GetString(), "panel");
    EXPECT_EQ(panel["tag"].GetInt(), 7);
    EXPECT_TRUE(panel["visible"].GetBool());
    EXPECT_EQ(panel["opacity"].GetInt(), 255);
    // A layer is placed by its lower-left corner and scaled about its anchor, the centre.
    EXPECT_DOUBLE_EQ(panel["world"][0].GetDouble(), 20.0 + 50.0);
    // The lower-left corner is at (20, 30) and the size is 100 × 50, so the centre is at (70, 55).
    // Scaling about the centre leaves that point where it is, which is why the scale of 2 × 3 does
    // not appear in the sums.
    EXPECT_DOUBLE_EQ(panel["world"][1].GetDouble(), 30.0 + 25.0);
    // The size is dumped before scaling: 100, not 200, with the scale reported separately.
    EXPECT_DOUBLE_EQ(panel["size"][0].GetDouble(), 100.0);
    EXPECT_DOUBLE_EQ(panel["scale"][1].GetDouble(), 3.0);
    ASSERT_TRUE(panel["children"].IsArray());
    const auto& picture = panel["children"][0];
    EXPECT_STREQ(picture["type"].GetString(), "ImageWidget");
    EXPECT_STREQ(picture["texture"].GetString(), "dot.png");
    // The texture key is there for a node that shows a picture and absent for a plain colour
    // layer.
    EXPECT_FALSE(panel.HasMember("texture"));
}

// What `vantrel --headless --frames 3 --screenshot out.png` does, with the stand-in application.
TEST(LauncherTest, HeadlessRunSavesAScreenshotOfTheFirstFrames) {
    testing_support::TempDir dir;
    desktop::LaunchOptions options;
    options.headless = true;
    options.frames = 3;
    options.assets = VANTREL_ASSET_DIR;
    options.screenshotFile = dir.path() + "out.png";
    int status = 0;
    {
        desktop::DesktopLauncher launcher(options);
        testing_support::DemoApplication application;
        status = launcher.run(application);
    }
    // Fatal, since after a failed run there may be no screenshot to load.
    ASSERT_EQ(status, 0);
    Bitmap* shot = Bitmap::create();
    ASSERT_TRUE(shot->initWithImageFile(options.screenshotFile));
    // The window the application asked for, the background in a corner and the picture's face in the middle.
    EXPECT_EQ(shot->getWidth(), 480);
    EXPECT_EQ(shot->getHeight(), 800);
    EXPECT_TRUE(colorNear(shot->getPixel(5, 5), Color4B(255, 236, 214, 255)));
    EXPECT_FALSE(colorNear(shot->getPixel(240, 400), Color4B(255, 236, 214, 255), 30));
}

// Line numbers in the log count every line, blank and comment lines included, so the five bad
// lines are 5 to 9. They fail in turn on the time, a missing coordinate, an unknown key, an
// unknown event and an argument too many. The three good lines are 1, 2 and 10.
TEST(LauncherTest, InputScriptSkipsMalformedLinesAndOrdersByTime) {
    testing_support::LogCapture log;
    desktop::InputScript script;
    script.parse("1.0 up 5 6\n"
                 "0.5 down 1 2\n"
                 "\n"
                 "   # only a comment\n"
                 "abc tap 1 1\n"
                 "0.7 tap 1\n"
                 "0.8 key home\n"
                 "0.9 wobble\n"
                 "0.9 shake now\n"
                 "0.5 move 3 4\n",
                 "test.txt");
    EXPECT_EQ(script.eventsRead(), 3u);
    for (int line : {5, 6, 7, 8, 9}) {
        EXPECT_TRUE(log.contains("test.txt:" + std::to_string(line) + ": input line skipped")) << line;
    }
    auto first = script.takeDue(0.5);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, desktop::ScriptedInput::Kind::Down);
    EXPECT_EQ(first[1].kind, desktop::ScriptedInput::Kind::Move);
    // Taken events are gone, and the remaining one at 1.0 is not handed out early.
    EXPECT_TRUE(script.takeDue(0.99).empty());
    EXPECT_EQ(script.takeDue(1.0).size(), 1u);
    EXPECT_TRUE(script.isFinished());
}

// A script far larger than what is read ahead plays through in order with a bounded number of events
// held; malformed lines are logged up to a cap and then counted in one line; an overlong line is one
// fault, and the line after it is read.
TEST(LauncherTest, AHugeScriptIsReadAsItPlaysWithBoundedLinesAndFaults) {
    using desktop::InputScript;
    testing_support::TempDir dir;
    // Sized from the parser's own limits, so the test still exceeds them if the limits change. The
    // log texts checked at the end do contain fixed figures and would need changing along with the
    // limits.
    const std::size_t events = 10 * InputScript::READ_AHEAD;
    const int faults = 3 * InputScript::MAX_LOGGED_FAULTS;
    {
        // The stream closes at the end of this block, so the whole file is written out before the
        // script is loaded.
        std::ofstream out(dir.path() + "huge.txt", std::ios::binary);
        // A valid tap but for its length: the comment alone is twice the line limit. It counts as
        // one fault, and its tail must not be taken for further lines.
        out << "0.001 tap 1 2 # " << std::string(2 * InputScript::MAX_LINE_BYTES, 'c') << "\n";
        // Starts at 1 because the overlong line is already the first of the faults.
        for (int i = 1; i < faults; ++i) {
            out << "0.001 wobble\n";
        }
        // The first real event, straight after the faults, shows that reading goes on past them.
        // Together with the loop below, which also starts at 1, it makes exactly `events` events.
        out << "0.001 tap 3 4\n";
        // The times run 0.002, 0.001, 0.004, 0.003 and so on: odd steps are one millisecond late
        // and even ones one early, so neighbours are swapped in the file.
        for (std::size_t i = 1; i < events; ++i) {
            // Every pair out of order, which the read-ahead puts right.
            out << static_cast<double>(i + (i % 2 ? 1 : -1)) / 1000.0 << " move 5 6\n";
        }
    }
    testing_support::LogCapture log;
    InputScript script;
    ASSERT_TRUE(script.load(dir.path() + "huge.txt"));
    std::size_t taken = 0;
    double last = 0.0;
    std::size_t mostPending = 0;
    // The frame limit turns a script that does not finish into a failed check below instead of an
    // endless loop.
    for (int frame = 0; !script.isFinished() && frame < 100000; ++frame) {
        // Sampled before each take, when the events read ahead are still held, to find the highest
        // number held at once.
        mostPending = std::max(mostPending, script.eventsPending());
        for (const desktop::ScriptedInput& event : script.takeDue(frame / 60.0)) {
            // Equal times are allowed: the tap and the second move are both at 0.001.
            EXPECT_GE(event.time, last);
            last = event.time;
            ++taken;
        }
    }
    EXPECT_TRUE(script.isFinished());
    EXPECT_EQ(taken, events);
    EXPECT_LE(mostPending, InputScript::READ_AHEAD);
    // One line for each fault up to the cap, plus the closing line that counts the others. The 40
    // expected in that line are the two thirds of the faults beyond the cap, so the cap is 20 and
    // the log holds 21 lines.
    ASSERT_EQ(log.lines().size(), static_cast<std::size_t>(InputScript::MAX_LOGGED_FAULTS + 1));
    EXPECT_TRUE(log.contains("huge.txt:1: input line skipped: longer than 4096 bytes")) << log.lines()[0];
    EXPECT_TRUE(log.contains("huge.txt:2: input line skipped: unknown event \"wobble\""));
    EXPECT_TRUE(log.lines().back().find(": 40 more malformed input lines skipped") != std::string::npos)
        << log.lines().back();
}

// Formats one event of each kind listed, parses the text and expects exactly equal values back.
// This is what makes a recording replay on the same frames: positions, tilts and times must be
// written with enough digits to survive the trip through decimal text.
TEST(LauncherTest, RecordedLinesReadBackAsTheSameEventsOnTheSameFrames) {
    using Kind = desktop::ScriptedInput::Kind;
    struct Case {
        Kind kind;
        engine::Vec2 point;
        int pointer;
        engine::Acceleration tilt;
    };
    // Thirds and sevenths have no exact binary or decimal form and so expose lost digits. The
    // pointers 0, 3 and 1000 cover the default, a small and a large number.
    const Case cases[] = {
        {Kind::Down, {12.5f, 1000.25f}, 0, {}},
        {Kind::Move, {1.0f / 3.0f, 2.0f / 7.0f}, 3, {}},
        {Kind::Up, {639.0f, 0.0f}, 1000, {}},
        {Kind::Tap, {320.0f, 300.0f}, 0, {}},
        {Kind::BackKey, {}, 0, {}},
        {Kind::Shake, {}, 0, {}},
        {Kind::Background, {}, 0, {}},
        {Kind::Foreground, {}, 0, {}},
        {Kind::Tilt, {}, 0, {0.1, -1.0 / 3.0, 0.98, 0}},
    };
    std::string text;
    // Events are spaced six frames apart, on frames 1, 7, 13 up to 49. Each is thus alone on its
    // frame, and all come before the 2.0 s of the malformed lines added below.
    long frame = 1;
    for (const Case& c : cases) {
        desktop::ScriptedInput event;
        event.kind = c.kind;
        event.point = c.point;
        event.pointer = c.pointer;
        event.tilt = c.tilt;
        // Frame times such as 7/60 have no exact decimal form.
        event.time = static_cast<double>(frame) / 60.0;
        frame += 6;
        text += desktop::formatScriptLine(event) + "\n";
    }
    testing_support::LogCapture log;
    desktop::InputScript script;
    script.parse(text + "2.0 down 1 2 -4\n2.0 up 1 2 x\n", "record.txt");
    EXPECT_TRUE(log.contains("record.txt:10: input line skipped: pointer \"-4\""));
    EXPECT_TRUE(log.contains("record.txt:11: input line skipped"));
    ASSERT_EQ(script.eventsRead(), std::size(cases)) << text;
    frame = 1;
    for (const Case& c : cases) {
        // Not due on the frame before, due on its own.
        EXPECT_TRUE(script.takeDue(static_cast<double>(frame - 1) / 60.0).empty()) << text;
        // The time is computed exactly as it was when the event was written. Had the text rounded
        // it up by even the last digit, the event would not be due yet and would slip to the next
        // frame.
        const auto due = script.takeDue(static_cast<double>(frame) / 60.0);
        ASSERT_EQ(due.size(), 1u) << text;
        frame += 6;
        EXPECT_EQ(due[0].kind, c.kind);
        // Compared for equality rather than nearness, as a replay is meant to give the very same
        // coordinates.
        EXPECT_EQ(due[0].point.x, c.point.x);
        EXPECT_EQ(due[0].point.y, c.point.y);
        EXPECT_EQ(due[0].pointer, c.pointer);
        EXPECT_EQ(due[0].tilt.x, c.tilt.x);
        EXPECT_EQ(due[0].tilt.y, c.tilt.y);
        EXPECT_EQ(due[0].tilt.z, c.tilt.z);
    }
}

TEST(LauncherTest, LaunchOptionsAcceptTheSwitchesAndRejectMistakes) {
    // The argument counts passed to `parse` below are written by hand (17, 8 and 5) and must be
    // kept in step with these arrays.
    const char* good[] = {"vantrel", "--assets", "a", "--data-dir",   "d",     "--headless",  "--frames",
                          "3",       "--input",  "i", "--screenshot", "s.png", "--dump-tree", "t.json",
                          "--trace", "--seed",   "42"};
    desktop::LaunchOptions options;
    std::string error;
    ASSERT_TRUE(desktop::LaunchOptions::parse(17, good, options, error)) << error;
    EXPECT_EQ(options.assets, "a");
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 3);
    EXPECT_EQ(options.inputFile, "i");
    EXPECT_EQ(options.screenshotFile, "s.png");
    EXPECT_EQ(options.dumpTreeFile, "t.json");
    EXPECT_TRUE(options.trace);
    EXPECT_EQ(options.seed, 42u);
    // Autoplay stays off unless its switch is given.
    EXPECT_FALSE(options.autoplay);

    // Patient 6 is accepted here while 7 is rejected in the list below, which pins the upper end
    // of the range.
    const char* autoplay[] = {"vantrel",           "--autoplay", "--autoplay-patient", "6",
                              "--autoplay-levels", "12",         "--record",           "r.txt"};
    desktop::LaunchOptions played;
    ASSERT_TRUE(desktop::LaunchOptions::parse(8, autoplay, played, error)) << error;
    EXPECT_TRUE(played.autoplay);
    EXPECT_EQ(played.autoplayPatient, 6);
    EXPECT_EQ(played.autoplayLevels, 12);
    EXPECT_EQ(played.recordFile, "r.txt");

    // A value may also be joined to its switch by an equals sign. Only the first one separates
    // them, so `--assets=a=b` gives the value `a=b`.
    const char* attached[] = {"vantrel", "--frames=3", "--seed=42", "--assets=a=b", "--version"};
    desktop::LaunchOptions joined;
    ASSERT_TRUE(desktop::LaunchOptions::parse(5, attached, joined, error)) << error;
    EXPECT_EQ(joined.frames, 3);
    EXPECT_EQ(joined.seed, 42u);
    EXPECT_EQ(joined.assets, "a=b");
    EXPECT_TRUE(joined.version);

    // One mistake to a row: a missing or empty value, a value for a switch that takes none,
    // numbers that are negative, have trailing letters or are too large, an unknown switch, values
    // out of range, and combinations that do not go together. The last include a screenshot with
    // nothing rendered and autoplay settings without `--autoplay`.
    const std::vector<std::vector<const char*>> bad = {
        {"vantrel", "--frames"},
        {"vantrel", "--frames="},
        {"vantrel", "--headless=1"},
        {"vantrel", "--no-render", "--screenshot", "s.png"},
        {"vantrel", "--frames", "-1"},
        {"vantrel", "--frames", "2x"},
        {"vantrel", "--seed", "99999999999"},
        {"vantrel", "--headless", "--no-render"},
        {"vantrel", "--fast"},
        {"vantrel", "--autoplay", "--autoplay-patient", "7"},
        {"vantrel", "--autoplay-patient", "2"},
        {"vantrel", "--autoplay", "--autoplay-levels", "0"},
        {"vantrel", "--autoplay-back-key"},
    };
    for (const auto& argv : bad) {
        desktop::LaunchOptions rejected;
        EXPECT_FALSE(
            desktop::LaunchOptions::parse(static_cast<int>(argv.size()), argv.data(), rejected, error))
            << argv.back();
        EXPECT_FALSE(error.empty());
    }
}

// What is drawn at a design point and where a click on that pixel lands agree, under both policies.
class ResolutionPolicyTest : public testing_support::RenderTest {};

TEST_F(ResolutionPolicyTest, TouchesLandWhereTheDesignPointIsDrawn) {
    struct Case {
        FitPolicy policy;
        // Window pixel (origin top-left) of design point (8, 8) on a 64 × 64 frame with a 32 × 64 design.
        Vec2 pixelOfMarker;
        // A pixel outside the design area, or none.
        bool hasBars;
    };
    // The marker covers design units 8 to 9 on both axes, with y counted upwards. Its row from the
    // top is 64 − 9 = 55 under both policies. Stretched, it covers columns 16 and 17, of which 17
    // is used; letterboxed, it starts at 16 + 8 = 24, and 24.5 is cut to 24 below.
    const Case cases[] = {
        // x stretched by 2, y by 1.
        {FitPolicy::Stretch, Vec2(17, 55), false},
        // One scale (1) for both; the 32-wide design area is centred with 16-pixel bars.
        {FitPolicy::Letterbox, Vec2(24.5f, 55), true},
    };
    for (const Case& c : cases) {
        // The design resolution goes first because the viewport and design size handed to the
        // renderer on the next line are read back from the view and depend on the policy.
        gl_->view().setDesignResolution(32, 64, c.policy);
        gl_->renderer().setWindowTarget(gl_->view().getFramebuffer(), gl_->view().getViewportRect(),
                                        gl_->view().getDesignResolution());
        Node* root = Node::create();
        root->addChild(SolidLayer::create(Color4B(255, 0, 0, 255), 32, 64));
        SolidLayer* marker = SolidLayer::create(Color4B(0, 0, 255, 255), 1, 1);
        marker->setPosition(8, 8);
        root->addChild(marker);
        Bitmap* frame = gl_->drawFrame(root);
        const int px = static_cast<int>(c.pixelOfMarker.x);
        const int py = static_cast<int>(c.pixelOfMarker.y);
        EXPECT_TRUE(colorNear(frame->getPixel(px, py), Color4B(0, 0, 255, 255)))
            << static_cast<int>(c.policy);
        // Column 4 lies in the left bar, 16 pixels wide, when letterboxed, so nothing is drawn
        // there; when stretched, the red layer reaches it.
        EXPECT_TRUE(
            colorNear(frame->getPixel(4, 32), c.hasBars ? Color4B::TRANSPARENT : Color4B(255, 0, 0, 255)))
            << static_cast<int>(c.policy);

        // A click in the middle of that pixel, through the desktop input path.
        Seen seen;
        // No node is passed, so the listener is a fixed one and is not tied to the tree that was
        // drawn.
        listenToTouches(seen, nullptr);
        engine::InputQueue queue(*Stage::getInstance()->getEventDispatcher(), nullptr);
        desktop::DesktopInput input(queue);
        // Zeroed first, so that the fields not set here hold no stray values. The same event is
        // reused for the release, which keeps press and release on one pixel.
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = px;
        click.button.y = py;
        input.handleSdlEvent(click, &gl_->view(), 0.0);
        click.type = SDL_MOUSEBUTTONUP;
        input.handleSdlEvent(click, &gl_->view(), 0.0);
        // The input object only fills the queue; the listeners are called from here, so this must
        // come before the listener is removed and the record checked.
        queue.deliver(0.0);
        // The listener refers to `seen`, which ends with this pass of the loop. Left in place, it
        // would write to a dead object when the next case clicks.
        Stage::getInstance()->getEventDispatcher()->removeListenersOfType(Listener::Type::TouchOneByOne);
        ASSERT_EQ(seen.events.size(), 2u);
        float x = 0;
        float y = 0;
        // Reads the position back out of the text entry and ignores the frame number after it.
        ASSERT_EQ(std::sscanf(seen.events[0].c_str(), "began %f %f", &x, &y), 2);
        // A tolerance of one design unit covers the position within the pixel and the rounding to
        // whole numbers in the entry. Stretched, column 17 is 8.5 to 9 design units from the left,
        // which is recorded as 8 or 9.
        EXPECT_NEAR(x, 8.0f, 1.0f) << static_cast<int>(c.policy);
        EXPECT_NEAR(y, 8.0f, 1.0f) << static_cast<int>(c.policy);
    }
}

} // namespace
