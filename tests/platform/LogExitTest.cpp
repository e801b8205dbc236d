#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Worker threads that log while the process exits must find the logger alive until the very end. The
// helper program starts such workers and returns from main; it is built under AddressSanitizer and
// under ThreadSanitizer, and each build runs many times because an exit race shows only now and then.

namespace kq::test {
// Written by tests/platform/CMakeLists.txt.
extern const char* const kLogExitHelpers;
}  // namespace kq::test

namespace {

constexpr int kRuns = 50;

std::vector<std::string> helpers() {
    std::vector<std::string> paths;
    std::stringstream list(kq::test::kLogExitHelpers);
    for (std::string path; std::getline(list, path, ':');) {
        if (!path.empty()) paths.push_back(path);
    }
    return paths;
}

std::string sanitizerReport(const std::filesystem::path& folder) {
    std::string report;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("report")) {
            std::ifstream file(entry.path());
            report += std::string(std::istreambuf_iterator<char>(file), {});
        }
    }
    return report;
}

TEST(LogAtExit, WorkersLoggingWhileTheProcessExitsLeaveNoReport) {
    const auto paths = helpers();
    if (paths.empty()) {
        GTEST_SKIP() << "no sanitized helper in this build: the sanitizer builds run this test";
    }
    for (const auto& helper : paths) {
        for (int run = 0; run < kRuns; ++run) {
            kq::test::TempDir dir;
            const std::string report = (dir / "report").string();
            const std::string options = "halt_on_error=1:log_path=" + report;
            // ThreadSanitizer keeps the workers running a second at exit by default (atexit_sleep_ms): a
            // tenth still lets each log hundreds of lines after main has returned, and the 50 runs take 5
            // CPU-s, not 50.
            const std::string command = "ASAN_OPTIONS=detect_leaks=1:" + options +
                                        " UBSAN_OPTIONS=" + options +
                                        " TSAN_OPTIONS=exitcode=66:atexit_sleep_ms=100:" + options + " '" +
                                        helper + "' '" + (dir / "logs").string() + "' 2>/dev/null";
            const int status = kq::test::runCommand(command);
            ASSERT_EQ(status, 0) << helper << " run " << run << "\n" << sanitizerReport(dir.path());
            ASSERT_EQ(sanitizerReport(dir.path()), "") << helper << " run " << run;
            ASSERT_TRUE(std::filesystem::exists(dir / "logs")) << helper;
        }
    }
}

}  // namespace
