#pragma once

#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace kq {

// One process-wide logger: a console sink and a file sink in the user's log folder
// ($XDG_STATE_HOME/<process name>), rolled every 24 h with 7 files kept, threshold info.
// Passwords and sessions never reach it: callers mask them first.
class Log {
public:
    enum class Level { Debug, Info, Warn, Error };

    // Starts logging into `folder` (empty: the default log folder) with files named after
    // `processName` (empty: the running executable's name). Safe to call more than once; the
    // first call wins. Logging before start() goes to the console only.
    static void start(std::string processName = {}, std::string folder = {});
    // The file the logger writes to now, empty before start().
    static std::string currentFile();
    // The folder of the log files for `processName`.
    static std::string defaultFolder(const std::string& processName);
    static void flush();
    // At exit: flushes and ends the thread that flushes every 2 s. Records after it are still written, each
    // flushed at once.
    static void stop();
    static void write(Level level, const char* file, int line, const char* function, std::string_view text);
};

}  // namespace kq

// Records carry the source file, function and line of the call.
#define KQ_LOG_AT(level, ...) \
    ::kq::Log::write(level, __FILE__, __LINE__, __func__, fmt::format(__VA_ARGS__))
#define KQ_LOG_DEBUG(...) KQ_LOG_AT(::kq::Log::Level::Debug, __VA_ARGS__)
#define KQ_LOG_INFO(...) KQ_LOG_AT(::kq::Log::Level::Info, __VA_ARGS__)
#define KQ_LOG_WARN(...) KQ_LOG_AT(::kq::Log::Level::Warn, __VA_ARGS__)
#define KQ_LOG_ERROR(...) KQ_LOG_AT(::kq::Log::Level::Error, __VA_ARGS__)
