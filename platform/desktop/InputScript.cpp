/*
 * Turns timed input text into events sorted by time and hands them out as the clock advances. load
 * reads a whole file and passes it to parse, which sends the text line by line through parseLine
 * and appends what comes back to events_. takeDue moves next_ forward over that list, so entries
 * before next_ are already delivered and must keep their places.
 */
#include "InputScript.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace desktop {

namespace {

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

// One line without its comment; nothing (and `fault` set) when it is malformed, an empty event for a
// blank line is reported through `blank`.
std::optional<ScriptedInput> parseLine(const std::string& line, bool& blank, std::string& fault) {
    // Without a '#', find gives npos and substr keeps the whole line. A line holding only a
    // comment becomes empty and counts as blank.
    std::istringstream words(line.substr(0, line.find('#')));
    ScriptedInput event;
    std::string word;
    blank = false;
    if (!(words >> word)) {
        blank = true;
        return std::nullopt;
    }
    std::istringstream timeText(word);
    // The eof test demands that the whole word is the number: in "1.5x" reading stops at the x,
    // before the end, and the line is refused.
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
    } else if (word == "key") {
        std::string key;
        if (!(words >> key) || key != "back") {
            fault = "only \"key back\" is known";
            return std::nullopt;
        }
        event.kind = ScriptedInput::Kind::BackKey;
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
    // A leftover word refuses the line, so "1 tap 10 20 30" is skipped rather than played as a tap
    // at 10, 20.
    if (words >> word) {
        fault = "unexpected \"" + word + "\" at the end";
        return std::nullopt;
    }
    return event;
}

} // namespace

bool InputScript::load(const std::string& path) {
    // Binary mode leaves carriage returns in the text. They do no harm, since the word reading in
    // parseLine skips them as white space.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ENGINE_LOG_ERROR("%s: input script cannot be read", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    parse(text.str(), path);
    return true;
}

void InputScript::parse(const std::string& text, const std::string& description) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        bool blank = false;
        std::string fault;
        if (auto event = parseLine(line, blank, fault)) {
            events_.push_back(*event);
        } else if (!blank) {
            ENGINE_LOG_ERROR("%s:%d: input line skipped: %s", description.c_str(), number, fault.c_str());
        }
    }
    // Sorting starts at next_, so a second parse merges its events with those still waiting and
    // leaves delivered ones alone. A stable sort keeps equal times in the order they were added.
    std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
}

std::vector<ScriptedInput> InputScript::takeDue(double time) {
    std::vector<ScriptedInput> due;
    // The small tolerance allows for rounding in the frame time: an event at 0.5 is still taken at
    // 0.4999999999 instead of a frame late.
    while (next_ < events_.size() && events_[next_].time <= time + 1e-9) {
        due.push_back(events_[next_++]);
    }
    return due;
}

} // namespace desktop
