#include <gtest/gtest.h>

#include "platform/WallClockShift.h"
#include "support/TestSupport.h"

#include <fstream>
#include <optional>
#include <string>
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

}  // namespace
}  // namespace kq
