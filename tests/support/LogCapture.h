// LogCapture: collects every log line while it lives, so that a test can check what was reported.
#pragma once

#include "base/Log.h"

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Number of lines that contain `text`.
    int count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    int errorCount() const { return errors_; }
    void clear();

private:
    engine::LogSink previous_;
    engine::LogLevel previousLevel_;
    std::vector<std::string> lines_;
    int errors_ = 0;
};

} // namespace testing_support
