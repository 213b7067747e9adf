// TraceLog: the "[trace] t=<seconds> <what>" lines of a game run, in order, with their times.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct TraceLine {
    double time = 0.0;
    std::string what;
};

class TraceLog {
public:
    // Keeps the trace lines of `output` and skips everything else.
    static TraceLog parse(const std::string& output);

    const std::vector<TraceLine>& lines() const { return lines_; }
    // The first line that is exactly `what`, at or after `from` seconds.
    std::optional<TraceLine> first(const std::string& what, double from = 0.0) const;
    bool contains(const std::string& what) const { return first(what).has_value(); }
    int count(const std::string& what) const;
    // The lines starting with `prefix`, in order.
    std::vector<TraceLine> starting(const std::string& prefix) const;
    // All lines, one per row, for failure messages.
    std::string text() const;

private:
    std::vector<TraceLine> lines_;
};

} // namespace e2e
