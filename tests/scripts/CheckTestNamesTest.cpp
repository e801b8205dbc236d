/*
 * Runs scripts/check-test-names.sh on made-up build folders, each with a CTestTestfile.cmake that
 * lists its tests. Status 0 with an empty report means that the names fit; status 1 comes with a
 * line of length and name for each one over 73 characters. The helper covers tests listed one by
 * one, while the last test builds its own folder around a fake test program.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kq {
namespace {

// Lists `names` as ctest tests of a build folder and runs scripts/check-test-names.sh on it; its report
// lands in `output`.
int checkTestNames(const std::vector<std::string>& names, std::string* output) {
    test::TempDir build;
    std::ofstream testFile(build / "CTestTestfile.cmake");
    for (const auto& name : names) {
        testFile << "add_test([=[" << name << "]=] \"true\")\n";
    }
    // Closing flushes the buffered lines, which the script could otherwise miss.
    testFile.close();
    return test::runCommand((test::sourceRoot() / "scripts/check-test-names.sh").string() + " '" +
                                build.path().string() + "' 2>&1",
                            output);
}

TEST(CheckTestNamesTest, NamesUpToSeventyThreeCharactersPass) {
    std::string output;
    // The prefix has 12 characters and the suffix 2, so 59 between them make exactly 73.
    EXPECT_EQ(checkTestNames({"Suite.Short", "Cases/Suite." + std::string(59, 'x') + "/0"}, &output), 0)
        << output;
    EXPECT_EQ(output, "");
}

TEST(CheckTestNamesTest, EveryLongerNameIsListedWithItsLength) {
    // The whole name counts, prefixes included: 6 + 68 = 74 here and 11 + 70 = 81 below.
    const std::string first = "Suite." + std::string(68, 'a');
    const std::string second = "asan.Suite." + std::string(70, 'b');
    std::string output;
    EXPECT_EQ(checkTestNames({first, "Suite.Short", second}, &output), 1);
    EXPECT_NE(output.find("74 " + first + "\n"), std::string::npos) << output;
    EXPECT_NE(output.find("81 " + second + "\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Suite.Short"), std::string::npos) << output;
}

// A build that runs each binary whole lists the binary; the names checked are those of its cases.
TEST(CheckTestNamesTest, WholeBinariesAreCheckedByTheirCases) {
    test::TempDir build;
    // These 62 characters pass alone; with the 12 of `Cases/Suite.` they make 74.
    const std::string longCase = std::string(60, 'c') + "/0";
    test::writeFile(build / "fake_tests",
                    "#!/bin/sh\n"
                    "echo 'Suite.'\n"
                    "echo '  Short'\n"
                    "echo 'Cases/Suite.'\n"
                    "echo '  " +
                        longCase + "  # GetParam() = 3'\n");
    // The script has to run this file to learn its cases, so it needs the execute permission.
    std::filesystem::permissions(build / "fake_tests", std::filesystem::perms::owner_all);
    std::ofstream testFile(build / "CTestTestfile.cmake");
    testFile << "add_test([=[fake_tests]=] \"" << (build / "fake_tests").string() << "\")\n"
             << "set_tests_properties([=[fake_tests]=] PROPERTIES LABELS \"whole\")\n";
    testFile.close();
    std::string output;
    const auto script = test::sourceRoot() / "scripts/check-test-names.sh";
    EXPECT_EQ(test::runCommand(script.string() + " '" + build.path().string() + "' 2>&1", &output), 1);
    // The line end right after the name shows that the `# GetParam()` remark was dropped and not
    // counted.
    EXPECT_NE(output.find("74 Cases/Suite." + longCase + "\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Suite.Short"), std::string::npos) << output;
}

}  // namespace
}  // namespace kq
