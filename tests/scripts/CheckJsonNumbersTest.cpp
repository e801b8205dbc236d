/*
 * Tests the script that refuses bare numeric reads of JSON values. After a pass over the project's
 * own tree, a table of one-line sources is written one at a time to the same path in a temporary
 * tree, and the exit status and report are compared with the expected verdict.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-json-numbers.sh over a tree; its report lands in `output`.
int checkJsonNumbers(const std::filesystem::path& root, std::string* output = nullptr) {
    return test::runCommand(
        (test::sourceRoot() / "scripts/check-json-numbers.sh").string() + " '" + root.string() + "' 2>&1",
        output);
}

TEST(CheckJsonNumbersTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkJsonNumbers(test::sourceRoot(), &output), 0) << output;
}

TEST(CheckJsonNumbersTest, ABareNumberReadOfJsonFails) {
    // A preceding is_number() test doesn't excuse a bare read, and neither spaces inside the angle
    // brackets nor a two-word type hide one. The free function std::get<double> looks similar but
    // isn't a member call, so it must pass.
    const struct {
        const char* code;
        bool bare;
    } cases[] = {
        {"const auto id = value.get<int64_t>();", true},
        {"if (it->is_number()) return it->get<double>();", true},
        {"const int n = info[key].get< int >();", true},
        {"const auto n = v.get<uint32_t>() + v.get<std::size_t>();", true},
        {"const auto count = v.get<unsigned long>();", true},
        {"const auto id = JsonNumber::of<int64_t>(value).value_or(0);", false},
        {"const auto text = value.get<std::string>();", false},
        {"const double y = std::get<double>(frame.values[i]);", false},
        {"// value.get<int64_t>() in a comment is not code", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        test::TempDir root;
        test::writeFile(root / "src/features/x/core/Reply.cpp", c.code);
        std::string output;
        EXPECT_EQ(checkJsonNumbers(root.path(), &output), c.bare ? 1 : 0) << output;
        if (c.bare) {
            EXPECT_NE(output.find("src/features/x/core/Reply.cpp:1:"), std::string::npos) << output;
        }
    }
}

}  // namespace
}  // namespace kq
