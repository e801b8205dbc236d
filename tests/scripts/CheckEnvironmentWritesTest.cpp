/*
 * Runs the environment-write script as a separate command and judges it by its exit status and its
 * report. One test points it at the project's own source tree, which must pass; the other builds a
 * temporary tree with a single file for each case and checks which ones are refused. Both go
 * through the same wrapper, so they differ only in the root folder handed to the script.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-environment-writes.sh over a tree; its report lands in `output`.
int checkEnvironmentWrites(const std::filesystem::path& root, std::string* output = nullptr) {
    return test::runCommand((test::sourceRoot() / "scripts/check-environment-writes.sh").string() + " '" +
                                root.string() + "' 2>&1",
                            output);
}

TEST(CheckEnvironmentWritesTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkEnvironmentWrites(test::sourceRoot(), &output), 0) << output;
}

TEST(CheckEnvironmentWritesTest, AWriteAfterTheStartFails) {
    struct Case {
        const char* file;
        const char* code;
        bool fails;
    };
    // The two setAtStart rows differ in their file: the call passes in src/app/main.cpp and fails
    // in src/app/Starter.cpp.
    const Case cases[] = {
        {"src/ui/web/Late.cpp", "void f() {\n    qputenv(\"QT_QUICK_BACKEND\", \"software\");\n}\n", true},
        {"src/app/Later.cpp", "void f() { ::unsetenv(\"KQ_RESTARTED_FROM\"); }\n", true},
        {"tests/app/SomeTest.cpp", "TEST(A, B) { setenv(\"HOME\", \"/tmp\", 1); }\n", true},
        {"src/app/Starter.cpp", "void f() { Environment::setAtStart(\"A\", \"1\"); }\n", true},
        {"src/app/main.cpp", "int main() { kq::Environment::setAtStart(\"A\", \"1\"); }\n", false},
        {"src/ui/Reader.cpp", "// qputenv(\"A\") is not called here\nauto v = Environment::value(\"A\");\n",
         false},
        {"tests/app/Named.cpp", "const char* text = \"setenv(\";\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir tree;
        test::writeFile(tree / c.file, c.code);
        std::string output;
        // Any non-zero status counts as a refusal here, so the file name sought below is what ties
        // it to the planted write.
        EXPECT_EQ(checkEnvironmentWrites(tree.path(), &output) != 0, c.fails) << output;
        if (c.fails) {
            EXPECT_NE(output.find(c.file), std::string::npos) << output;
        }
    }
}

}  // namespace
}  // namespace kq
