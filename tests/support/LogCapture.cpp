/*
 * Swaps in its own log sink and the Debug level, and puts the former ones back on destruction, so
 * nested captures must end in reverse order.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture()
    : previousLevel_(engine::logLevel()) {
    engine::setLogLevel(engine::LogLevel::Debug);
    previous_ = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
        lines_.push_back(line);
        if (level == engine::LogLevel::Error) {
            ++errors_;
        }
    });
}

LogCapture::~LogCapture() {
    engine::setLogSink(std::move(previous_));
    engine::setLogLevel(previousLevel_);
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void LogCapture::clear() {
    lines_.clear();
    errors_ = 0;
}

} // namespace testing_support
