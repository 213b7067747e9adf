#include "base/Log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel level = LogLevel::Info;
    // Failed assertions told to the current sink, by place and message.
    std::unordered_set<std::string> assertionsTold;
};

// Distinct failed assertions remembered; past this many, further ones are logged every time.
constexpr std::size_t kMaxAssertionsRemembered = 4096;

LogState& state() {
    // Created on first use, so logging works even during the static initialisation of other source
    // files.
    static LogState s;
    return s;
}

const char* baseName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        // Accepts both separators, so "src/base\Log.cpp" gives "Log.cpp"; a path without any is
        // returned whole.
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

} // namespace

void writeLogLine(LogLevel level, const std::string& message) {
    std::fprintf(stderr, "[%s] %s\n", logLevelName(level), message.c_str());
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    LogSink previous = std::move(state().sink);
    state().sink = std::move(sink);
    // A new sink has been told nothing yet.
    state().assertionsTold.clear();
    return previous;
}

void setLogLevel(LogLevel level) {
    state().level = level;
}

LogLevel logLevel() {
    return state().level;
}

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warn";
    case LogLevel::Error:
        return "error";
    }
    // Reached by a value cast to LogLevel that matches no enumerator.
    return "?";
}

void logMessage(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < static_cast<int>(state().level)) {
        return;
    }
    LogSink sink;
    {
        std::lock_guard lock(state().mutex);
        sink = state().sink;
    }
    // Lines quote names and text from outside (files, input scripts, tables): a control byte among them
    // could end the line early, split it or drive the terminal, so every one is written escaped.
    std::string text = printableText(message);
    if (sink) {
        sink(level, text);
    } else {
        writeLogLine(level, text);
    }
}

std::string formatString(const char* format, va_list args) {
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers both a formatting error, which is negative, and an empty result.
    if (length <= 0) {
        return {};
    }
    // The extra byte holds the terminator that vsnprintf writes; it is left out of the returned
    // string.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string stringf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatString(format, args);
    va_end(args);
    return text;
}

void logf(LogLevel level, const char* format, ...) {
    // Repeats logMessage()'s level test to spare dropped messages the formatting.
    if (static_cast<int>(level) < static_cast<int>(state().level)) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::string text = formatString(format, args);
    va_end(args);
    logMessage(level, text);
}

void reportFailedAssertion(const char* file, const char* function, int line, std::string_view message) {
    std::string text = stringf("[assert] %s:%s:%d %.*s", baseName(file), function, line,
                               static_cast<int>(message.size()), message.data());
    {
        // The same fault met at every frame would fill the log with one line: it is told once.
        std::lock_guard lock(state().mutex);
        std::unordered_set<std::string>& told = state().assertionsTold;
        if (told.count(text) != 0) {
            return;
        }
        if (told.size() < kMaxAssertionsRemembered) {
            told.insert(text);
        }
    }
    logMessage(LogLevel::Error, text);
}

} // namespace engine
