#include <gtest/gtest.h>

#include "platform/WallClockShift.h"
#include "support/LogFileLines.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;

struct ShiftStep {
    Clock::Duration after;               // since the first reading
    std::optional<std::string> content;  // what the file then holds; nothing: no file
    std::chrono::milliseconds shift;     // what the reading then gives
};

// The file as a running terminal sees it: each step rewrites (or removes) it, then reads the shift at a
// steady moment; a change shows only once kReadEvery has passed since the last read.
TEST(WallClockShiftTest, ShiftFollowsTheFileReadAtMostEveryTenthOfASecond) {
    const test::TempDir dir;
    const auto file = dir.path() / "shift";
    WallClockShift shift(file.string());
    const Clock::TimePoint start{std::chrono::hours(1)};
    const std::vector<ShiftStep> steps = {
        {0ms, std::nullopt, 0ms},       // no file: no shift
        {100ms, "300\n", 300'000ms},    // a step forward, read while running
        {150ms, "-300", 300'000ms},     // within the tenth of a second: not read again
        {199ms, "-300", 300'000ms},     //
        {200ms, "-300", -300'000ms},    // read again: the step back
        {300ms, "-0.5", -500ms},        // fractions of a second
        {400ms, "ten", 0ms},            // not a number: no shift
        {500ms, "60 seconds", 0ms},     // more than a number
        {600ms, "", 0ms},               // empty
        {700ms, "1e300", 0ms},          // beyond any clock
        {800ms, "  42  \n", 42'000ms},  // around one number, blanks
        {900ms, std::nullopt, 0ms},     // removed: no shift any more
    };
    for (const auto& step : steps) {
        std::filesystem::remove(file);
        if (step.content) std::ofstream(file) << *step.content;
        EXPECT_EQ(shift.at(start + step.after), step.shift)
            << "at +" << std::chrono::duration_cast<std::chrono::milliseconds>(step.after).count() << " ms";
    }
}

void startTheLog() {
    static const test::TempDir folder;
    Log::start("kq_platform_tests", folder.path().string());
}

size_t linesNaming(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const auto& line) { return line.find(text) != line.npos; }));
}

struct RefusedFile {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;  // as the log tells it
};

// Whatever stands at the name, a reading gives no shift (a FIFO, which could hold a reading, has a test of
// its own), and the log tells why once however often it is read; once the name holds a number of seconds
// again, that is the shift.
TEST(WallClockShiftTest, AnythingButAShortRegularFileIsNoShiftToldOnce) {
    startTheLog();
    const std::vector<RefusedFile> files = {
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }, "not a regular file"},
        {"a file longer than a number",
         [](const auto& path) {
             std::ofstream(path) << "300" << std::string(WallClockShift::kMostBytes, ' ');
         },
         "longer than a number"},
        {"no file", [](const auto&) {}, "no such file"},
        {"a file of words", [](const auto& path) { std::ofstream(path) << "ten"; }, "not one number"},
    };
    const Clock::TimePoint start{std::chrono::hours(1)};
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const test::TempDir dir;
        const auto path = dir.path() / "shift";
        file.make(path);
        WallClockShift shift(path.string());
        const auto logged = test::logMarkNow();
        for (int reading = 0; reading < 3; ++reading)
            EXPECT_EQ(shift.at(start + reading * WallClockShift::kReadEvery), 0ms);
        const auto lines = test::logLinesSince(logged);
        EXPECT_EQ(linesNaming(lines, path.string()), 1u) << ::testing::PrintToString(lines);
        EXPECT_EQ(linesNaming(lines, file.reason), 1u) << ::testing::PrintToString(lines);

        std::filesystem::remove_all(path);
        std::ofstream(path) << "-300\n";
        EXPECT_EQ(shift.at(start + 3 * WallClockShift::kReadEvery), -300'000ms);
        EXPECT_EQ(linesNaming(test::logLinesSince(logged), path.string()), 1u);
    }
}

// Opening a FIFO for reading waits for a writer, and the terminal's first clock reading would wait with it:
// the reading runs on a thread of its own, and should it wait after all, a writer is opened to let it go, so
// that the test fails rather than hangs.
TEST(WallClockShiftTest, AFifoAtTheNameNeverHoldsAReading) {
    startTheLog();
    const test::TempDir dir;
    const auto fifo = dir.path() / "shift";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WallClockShift shift(fifo.string());
    const auto logged = test::logMarkNow();
    std::packaged_task<std::chrono::milliseconds()> reading(
        [&] { return shift.at(Clock::TimePoint{std::chrono::hours(1)}); });
    auto read = reading.get_future();
    std::thread reader(std::move(reading));
    const bool returned = read.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    while (read.wait_for(10ms) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    reader.join();
    ASSERT_TRUE(returned) << "the reading waited on the FIFO";
    EXPECT_EQ(read.get(), 0ms);
    EXPECT_EQ(shift.at(Clock::TimePoint{std::chrono::hours(1)} + WallClockShift::kReadEvery), 0ms);
    const auto lines = test::logLinesSince(logged);
    EXPECT_EQ(linesNaming(lines, fifo.string() + " is refused, it is not a regular file"), 1u)
        << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace kq
