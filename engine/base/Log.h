// Logging with levels into one replaceable sink, and the engine's assertion.
// ENGINE_ASSERT logs "[assert] <file>:<function>:<line> <message>" at error level and lets the program go
// on (each such line once for a sink: the same assertion failing again is not told again); it yields the
// condition so that the caller can skip the step that needed it:
//     if (!ENGINE_ASSERT(node, "no node")) return;
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : int {
    Debug = 0, // details for the engineer following a fault
    Info = 1,  // what the program is doing
    Warn = 2,  // something is off but handled
    Error = 3, // a broken invariant or failed operation
};

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink (an empty sink restores the default, which writes to standard error) and returns the
// previous one so that tests can put it back. The new sink is told every failed assertion afresh.
LogSink setLogSink(LogSink sink);
// Messages below this level are dropped before they reach the sink. Default: Info.
void setLogLevel(LogLevel level);
LogLevel logLevel();

// Every message reaches the sink as one line: control characters in it are escaped (printableText).
void logMessage(LogLevel level, std::string_view message);
// What the default sink does with a message: "[<level>] <message>" on standard error. A sink that watches
// the log and still wants it written calls this.
void writeLogLine(LogLevel level, const std::string& message);
[[gnu::format(printf, 2, 3)]] void logf(LogLevel level, const char* format, ...);
std::string formatString(const char* format, va_list args);
[[gnu::format(printf, 1, 2)]] std::string stringf(const char* format, ...);

const char* logLevelName(LogLevel level);

// The text with control characters written as \u00XX: a NUL or a line break in it can then neither cut a
// line short nor split it. Every log line goes through it; text quoted elsewhere (traces) uses it itself.
std::string printableText(std::string_view text);

// Logs the "[assert]" line of a failed assertion.
[[gnu::cold]] void reportFailedAssertion(const char* file, const char* function, int line,
                                         std::string_view message);

// Logs a failed assertion; returns `condition` unchanged. Inline, so that a check that holds costs a
// test and nothing else on the hot paths (every retain and release asserts).
inline bool checkAssertion(bool condition, const char* file, const char* function, int line,
                           std::string_view message) {
    if (!condition) [[unlikely]] {
        reportFailedAssertion(file, function, line, message);
    }
    return condition;
}

} // namespace engine

#define ENGINE_ASSERT(cond, message)                                                                         \
    ::engine::checkAssertion(static_cast<bool>(cond), __FILE__, __func__, __LINE__, (message))

#define ENGINE_LOG_DEBUG(...) ::engine::logf(::engine::LogLevel::Debug, __VA_ARGS__)
#define ENGINE_LOG_INFO(...) ::engine::logf(::engine::LogLevel::Info, __VA_ARGS__)
#define ENGINE_LOG_WARN(...) ::engine::logf(::engine::LogLevel::Warn, __VA_ARGS__)
#define ENGINE_LOG_ERROR(...) ::engine::logf(::engine::LogLevel::Error, __VA_ARGS__)
