/*
 * Turns script text into timed events, and events back into script text. load or parse sets the
 * source and fills a waiting set sorted by time, then by reading order. Each takeDue tops that set
 * up, hands out what is due and reads on as room appears. One line budget is shared by all the
 * reading in a call, and the time of the last event taken is the floor for events read later.
 */
#include "InputScript.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace desktop {

namespace {

// Pointer ids a script may name (the desktop numbers fingers from 1 to 1000).
constexpr long kMaxPointer = 1000;

// No value means the word is not a point event, and parseLine goes on to try the other words.
std::optional<ScriptedInput::Kind> pointKind(const std::string& word) {
    if (word == "down") {
        return ScriptedInput::Kind::Down;
    }
    if (word == "move") {
        return ScriptedInput::Kind::Move;
    }
    if (word == "up") {
        return ScriptedInput::Kind::Up;
    }
    if (word == "tap") {
        return ScriptedInput::Kind::Tap;
    }
    return std::nullopt;
}

// An optional pointer id after a point; true (and `fault` set) when one is there but malformed.
bool readPointer(std::istringstream& words, int& pointer, std::string& fault) {
    std::string word;
    // With no word left, pointer keeps the 0 it was created with.
    if (!(words >> word)) {
        return false;
    }
    std::istringstream text(word);
    long id = -1;
    // eof() shows that the number used up the whole word: "3" passes, while "3x" stops at the x
    // and is refused. The range is checked before the value is narrowed to int.
    if (!(text >> id) || !text.eof() || id < 0 || id > kMaxPointer) {
        fault = "pointer \"" + word + "\" is not a whole number from 0 to " + std::to_string(kMaxPointer);
        return true;
    }
    pointer = static_cast<int>(id);
    return false;
}

// One line without its comment; nothing (and `fault` set) when it is malformed, an empty event for a
// blank line is reported through `blank`.
std::optional<ScriptedInput> parseLine(const std::string& line, bool& blank, std::string& fault) {
    // Without a '#', find gives npos and substr keeps the whole line. A line holding just a
    // comment becomes empty here and counts as blank, not as a fault.
    std::istringstream words(line.substr(0, line.find('#')));
    ScriptedInput event;
    std::string word;
    blank = false;
    if (!(words >> word)) {
        blank = true;
        return std::nullopt;
    }
    std::istringstream timeText(word);
    // The time has to be an ordinary number because the waiting set is sorted by it. "1.5s" is
    // refused, since the s is left over.
    if (!(timeText >> event.time) || !timeText.eof() || !std::isfinite(event.time) || event.time < 0) {
        fault = "time \"" + word + "\" is not a number of seconds";
        return std::nullopt;
    }
    if (!(words >> word)) {
        fault = "no event after the time";
        return std::nullopt;
    }
    if (auto kind = pointKind(word)) {
        event.kind = *kind;
        if (!(words >> event.point.x >> event.point.y) || !std::isfinite(event.point.x) ||
            !std::isfinite(event.point.y)) {
            fault = "\"" + word + "\" needs two coordinates";
            return std::nullopt;
        }
        // A tap takes no pointer, so a third number after it is left for the check at the end,
        // which refuses the line.
        if (event.kind != ScriptedInput::Kind::Tap && readPointer(words, event.pointer, fault)) {
            return std::nullopt;
        }
    } else if (word == "key") {
        std::string key;
        if (!(words >> key) || key != "back") {
            fault = "only \"key back\" is known";
            return std::nullopt;
        }
        event.kind = ScriptedInput::Kind::BackKey;
    } else if (word == "tilt") {
        event.kind = ScriptedInput::Kind::Tilt;
        engine::Acceleration& sample = event.tilt;
        if (!(words >> sample.x >> sample.y >> sample.z) || !std::isfinite(sample.x) ||
            !std::isfinite(sample.y) || !std::isfinite(sample.z)) {
            fault = "\"tilt\" needs three accelerations in g";
            return std::nullopt;
        }
        sample.timestamp = event.time;
    } else if (word == "shake") {
        event.kind = ScriptedInput::Kind::Shake;
    } else if (word == "background") {
        event.kind = ScriptedInput::Kind::Background;
    } else if (word == "foreground") {
        event.kind = ScriptedInput::Kind::Foreground;
    } else {
        fault = "unknown event \"" + word + "\"";
        return std::nullopt;
    }
    // Checked for every kind of event, so extra words make the whole line malformed instead of
    // being dropped.
    if (words >> word) {
        fault = "unexpected \"" + word + "\" at the end";
        return std::nullopt;
    }
    return event;
}

// These words have to match the ones parseLine accepts, or a recorded line would be refused when
// it is read back.
const char* kindWord(ScriptedInput::Kind kind) {
    switch (kind) {
    case ScriptedInput::Kind::Down:
        return "down";
    case ScriptedInput::Kind::Move:
        return "move";
    case ScriptedInput::Kind::Up:
        return "up";
    case ScriptedInput::Kind::Tap:
        return "tap";
    case ScriptedInput::Kind::BackKey:
        return "key back";
    case ScriptedInput::Kind::Shake:
        return "shake";
    case ScriptedInput::Kind::Background:
        return "background";
    case ScriptedInput::Kind::Foreground:
        return "foreground";
    case ScriptedInput::Kind::Tilt:
        return "tilt";
    }
    return "";
}

} // namespace

// The small amount added before rounding down makes up for a product that lands just under a whole
// number: 1233.9999999 microseconds still counts as 1234. An event at 1/60 s is written as
// 0.016666, just before its frame.
std::string formatScriptLine(const ScriptedInput& event) {
    // Rounded down, the time stays at or before the frame the event came on and after the one before.
    const double micros = std::floor(event.time * 1e6 + 1e-6);
    char line[160];
    // snprintf's count leaves out the closing null, so length is the place where the next part
    // overwrites it.
    int length = std::snprintf(line, sizeof line, "%.6f %s", micros / 1e6, kindWord(event.kind));
    const auto rest = [&](const char* format, auto... values) {
        length +=
            std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), format, values...);
    };
    switch (event.kind) {
    case ScriptedInput::Kind::Down:
    case ScriptedInput::Kind::Move:
    case ScriptedInput::Kind::Up:
        // Nine significant digits are enough to read a float back unchanged; a double, as in the
        // tilt below, needs seventeen.
        rest(" %.9g %.9g", static_cast<double>(event.point.x), static_cast<double>(event.point.y));
        // Pointer 0 is left out because the reader assumes it when no id is given.
        if (event.pointer != 0) {
            rest(" %d", event.pointer);
        }
        break;
    case ScriptedInput::Kind::Tap:
        rest(" %.9g %.9g", static_cast<double>(event.point.x), static_cast<double>(event.point.y));
        break;
    case ScriptedInput::Kind::Tilt:
        rest(" %.17g %.17g %.17g", event.tilt.x, event.tilt.y, event.tilt.z);
        break;
    default:
        break;
    }
    return std::string(line, static_cast<std::size_t>(length));
}

// The source changes only once the file has opened. The first events are read here, so an empty
// file is already finished when load returns.
bool InputScript::load(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        ENGINE_LOG_ERROR("%s: input script cannot be read", path.c_str());
        return false;
    }
    source_ = std::move(file);
    description_ = path;
    std::size_t budget = LINES_PER_TAKE;
    readAhead(budget);
    return true;
}

void InputScript::parse(const std::string& text, const std::string& description) {
    source_ = std::make_unique<std::istringstream>(text);
    description_ = description;
    std::size_t budget = LINES_PER_TAKE;
    readAhead(budget);
}

// Reads from the stream's buffer directly and needs source_ to be set. A last line without a line
// break still counts; the call after it returns false. A line of exactly 4096 bytes is kept whole,
// and one more byte sets tooLong while the rest is read and dropped, so the next call starts on a
// fresh line.
bool InputScript::readLine(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = source_->rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            return !line.empty() || tooLong;
        }
        if (c == '\n') {
            return true;
        }
        if (line.size() < MAX_LINE_BYTES) {
            line.push_back(static_cast<char>(c));
        } else {
            tooLong = true;
        }
    }
}

void InputScript::reportFault(const std::string& fault) {
    // Counting goes on past the limit so that finish can tell the rest: with 25 faults, 20 are
    // logged and finish reports 5.
    if (++faults_ <= MAX_LOGGED_FAULTS) {
        ENGINE_LOG_ERROR("%s:%zu: input line skipped: %s", description_.c_str(), lineNumber_, fault.c_str());
    }
}

void InputScript::finish() {
    if (faults_ > MAX_LOGGED_FAULTS) {
        ENGINE_LOG_ERROR("%s: %d more malformed input lines skipped", description_.c_str(),
                         faults_ - MAX_LOGGED_FAULTS);
    }
    // Dropping the source stops further reading and lets isFinished turn true once the waiting
    // events are taken.
    source_.reset();
}

void InputScript::readAhead(std::size_t& lineBudget) {
    std::string line;
    bool tooLong = false;
    while (source_ && pending_.size() < READ_AHEAD && lineBudget > 0) {
        // Blank and malformed lines cost budget too; otherwise a long run of them would be read in
        // a single call.
        --lineBudget;
        if (!readLine(line, tooLong)) {
            finish();
            return;
        }
        // Counted before any check, so the number in the log is the line's real place in the file.
        ++lineNumber_;
        if (tooLong) {
            reportFault("longer than " + std::to_string(MAX_LINE_BYTES) + " bytes");
            continue;
        }
        bool blank = false;
        std::string fault;
        if (auto event = parseLine(line, blank, fault)) {
            // Too far back to be put in order: it plays with the next events taken.
            event->time = std::max(event->time, lastTaken_);
            // The running number keeps events of equal time in file order. Without it the set
            // would treat two of them as duplicates and drop the second.
            pending_.insert({*event, eventsRead_++});
        } else if (!blank) {
            reportFault(fault);
        }
    }
}

std::vector<ScriptedInput> InputScript::takeDue(double time) {
    std::size_t budget = LINES_PER_TAKE;
    readAhead(budget);
    std::vector<ScriptedInput> due;
    // The slack takes an event whose frame time came out a hair too low through rounding. The
    // first element is looked up anew each round, since a refill may have put an earlier event in
    // front.
    while (!pending_.empty() && pending_.begin()->event.time <= time + 1e-9) {
        due.push_back(pending_.begin()->event);
        // Set before the refill below, which uses it to move late lines forward.
        lastTaken_ = due.back().time;
        pending_.erase(pending_.begin());
        // What was taken makes room for the lines after it, which may be due as well.
        if (pending_.size() < READ_AHEAD / 2) {
            // Refilling at less than half, 2048 events, avoids a read for every event taken. The
            // budget is the one this call started with, so due lines beyond it wait for the next
            // call.
            readAhead(budget);
        }
    }
    return due;
}

} // namespace desktop
