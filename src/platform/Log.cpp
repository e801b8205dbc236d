#include "platform/Log.h"

#include "platform/Environment.h"
#include "platform/Immortal.h"
#include "platform/StandardPaths.h"
#include "platform/StopTrace.h"

#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace kq {
namespace {

// Worker, timer and download threads may still log while the exit-time destructors run, so the logger
// and what guards it are never destroyed: the file sink's stream is flushed by the C library at exit.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;  // guarded by mutex
    std::string file;                        // guarded by mutex
};

LogState& state() {
    // Never destroyed: the last lines of every thread, and of static destructors, come after the shell's
    // stop.
    static LogState& instance = makeImmortal<LogState>();
    return instance;
}

std::string executableName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? std::string("kqterminal") : name;
}

std::shared_ptr<spdlog::logger> makeConsoleLogger() {
    auto logger =
        std::make_shared<spdlog::logger>("kq", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_level(spdlog::level::info);
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] [%t] %v");
    return logger;
}

std::shared_ptr<spdlog::logger> logger() {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    if (!log.logger) {
        log.logger = makeConsoleLogger();
    }
    return log.logger;
}

spdlog::level::level_enum toSpd(Log::Level level) {
    switch (level) {
    case Log::Level::Debug:
        return spdlog::level::debug;
    case Log::Level::Info:
        return spdlog::level::info;
    case Log::Level::Warn:
        return spdlog::level::warn;
    case Log::Level::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

std::string Log::defaultFolder(const std::string& processName) {
    namespace fs = std::filesystem;
    fs::path base;
    if (const fs::path profile = StandardPaths::profileDirectory(); !profile.empty()) {
        base = profile / "state";
    } else if (const std::string state = Environment::value("XDG_STATE_HOME"); !state.empty()) {
        base = state;
    } else if (const std::string home = Environment::value("HOME"); !home.empty()) {
        base = fs::path(home) / ".local" / "state";
    } else {
        base = fs::temp_directory_path();
    }
    return (base / processName).string();
}

void Log::start(std::string processName, std::string folder) {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    if (!log.file.empty()) {
        return;
    }
    if (processName.empty()) {
        processName = executableName();
    }
    if (folder.empty()) {
        folder = defaultFolder(processName);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string base = (std::filesystem::path(folder) / (processName + ".log")).string();
    try {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // A program the terminal starts (a browser for a link) must not hold the log open for writing after
        // the terminal ends. spdlog opens each day's file with a plain fopen: the flag follows at once.
        spdlog::file_event_handlers handlers;
        handlers.after_open = [](const spdlog::filename_t&, std::FILE* stream) {
            ::fcntl(::fileno(stream), F_SETFD, FD_CLOEXEC);
        };
        // Rolls at midnight into <name>_YYYY-MM-DD.log and keeps the newest 7 files.
        auto file = std::make_shared<spdlog::sinks::daily_file_sink_mt>(base, 0, 0, false, 7, handlers);
        auto logger = std::make_shared<spdlog::logger>("kq", spdlog::sinks_init_list{console, file});
        logger->set_level(spdlog::level::info);
        logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] [%t] %v");
        logger->flush_on(spdlog::level::warn);
        log.file = file->filename();
        // flush_every only reaches registered loggers.
        spdlog::drop("kq");
        spdlog::register_logger(logger);
        spdlog::flush_every(std::chrono::seconds(2));
        log.logger = std::move(logger);
    } catch (const spdlog::spdlog_ex& e) {
        if (!log.logger) {
            log.logger = makeConsoleLogger();
        }
        log.logger->error("cannot open the log file in {}: {}", folder, e.what());
    }
}

std::string Log::currentFile() {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    return log.file;
}

void Log::flush() {
    logger()->flush();
}

void Log::stop() {
    StopTrace::note("Log::stop");
    const auto current = logger();
    current->flush();
    current->flush_on(spdlog::level::trace);
    // An interval of zero leaves no flusher running; the one before is joined as it goes.
    spdlog::flush_every(std::chrono::seconds(0));
}

void Log::write(Level level, const char* file, int line, const char* function, std::string_view text) {
    const char* slash = file ? std::strrchr(file, '/') : nullptr;
    logger()->log(toSpd(level), "{}:{} {}: {}", slash ? slash + 1 : file, line, function, text);
}

}  // namespace kq
