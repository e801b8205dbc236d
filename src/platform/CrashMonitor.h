#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kq {

// Crash reports. install() arms a handler for the fatal signals that writes one report file into a folder:
// the signal and the crashed thread's frames, with the facts of the system gathered at install time. The
// handler only opens, writes and closes a file whose name and header were prepared beforehand, which is
// all a signal handler may safely do; then it hands the signal to whoever had it before the monitor (a
// sanitizer's reporter still reports) or lets it take its default course, so the process still dies as it
// would have.
//
// The next start reads the reports left behind (pendingReports()) as JSON documents:
//   {"crash": {"diagnosis": text, "threads": [{"crashed": true, "backtrace": {"contents":
//       [{"object_name": image file name, "symbol_name": demangled name (absent when unknown)}, …]}}]},
//    "system": {"system_version", "machine", "CFBundleShortVersionString", "build_type", "memory"}}
// and forgets each one the listener acknowledges. Nothing of the program's data reaches a report: only
// signal numbers, code addresses and names, and the system facts.
class CrashMonitor {
public:
    // Issue kinds, as the listener tells them apart.
    static constexpr int kKindCrash = 1;
    static constexpr int kKindHang = 2;
    static constexpr const char* kReportExtension = ".crash";

    struct SystemFacts {
        std::string systemVersion;
        std::string machine;
        std::string shortVersion;
        std::string buildType;
        std::string memory;
    };

    struct IssueReport {
        int kind = kKindCrash;
        std::string data;  // the JSON document
        std::filesystem::path file;
    };

    // <logs folder of the process>/crashes.
    static std::filesystem::path defaultFolder();
    // The running system's version, machine, and memory, with the given application version and build type.
    static SystemFacts currentSystemFacts(std::string shortVersion, std::string buildType);

    // Creates `folder` and arms the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on an alternate
    // stack (a stack overflow still gets its report). The handlers are installed once per process; a later
    // call only points the reports at its own folder and facts. False, and no report written, when the
    // folder cannot be made or a handler cannot be installed. One thread at a time installs and uninstalls.
    static bool install(const std::filesystem::path& folder, const SystemFacts& facts);
    // Disarms and puts back the handlers the first install replaced.
    static void uninstall();

    // The reports in `folder`, oldest first, each read into its JSON document.
    static std::vector<IssueReport> pendingReports(const std::filesystem::path& folder);
    // The report is handled: it is removed and never offered again. False when it could not be removed.
    static bool acknowledge(const IssueReport& report);
};

}  // namespace kq
