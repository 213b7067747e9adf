/*
 * Filters a game's output down to its timed trace lines and answers queries on them. Parsing
 * builds the list in output order, and the queries scan it from the front without changing it.
 * Matches are returned as copies.
 */
#include "TraceLog.h"

#include <cstdlib>
#include <sstream>

namespace e2e {

TraceLog TraceLog::parse(const std::string& output) {
    static const std::string kPrefix = "[trace] t=";
    TraceLog log;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, kPrefix.size(), kPrefix) != 0) {
            continue;
        }
        // The search starts after the prefix, which itself contains a space. "[trace] t=0.017
        // screen logo" gives time 0.017 and text "screen logo"; a line with no space after its
        // time is dropped.
        const std::size_t space = line.find(' ', kPrefix.size());
        if (space == std::string::npos) {
            continue;
        }
        log.lines_.push_back({std::strtod(line.c_str() + kPrefix.size(), nullptr), line.substr(space + 1)});
    }
    return log;
}

std::optional<TraceLine> TraceLog::first(const std::string& what, double from) const {
    for (const TraceLine& line : lines_) {
        // The lower bound is inclusive and the text must match whole.
        if (line.time >= from && line.what == what) {
            return line;
        }
    }
    return std::nullopt;
}

int TraceLog::count(const std::string& what) const {
    int count = 0;
    for (const TraceLine& line : lines_) {
        count += line.what == what ? 1 : 0;
    }
    return count;
}

std::vector<TraceLine> TraceLog::starting(const std::string& prefix) const {
    std::vector<TraceLine> found;
    for (const TraceLine& line : lines_) {
        if (line.what.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

std::string TraceLog::text() const {
    std::ostringstream out;
    for (const TraceLine& line : lines_) {
        out << line.time << ' ' << line.what << '\n';
    }
    return out.str();
}

} // namespace e2e
