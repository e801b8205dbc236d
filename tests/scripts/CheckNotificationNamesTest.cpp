/*
 * Tests the script that keeps every notification name declared once and used through its constant.
 * Each temporary tree holds the same header, which declares the names, plus one file that uses,
 * repeats or renames them. The expected report is compared as text with its file and line, so
 * rewording the script's messages means changing this table too. The project's own tree is
 * expected to pass.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-notification-names.sh over a tree; its report lands in `output`.
int checkNames(const std::filesystem::path& root, std::string* output = nullptr) {
    return test::runCommand((test::sourceRoot() / "scripts/check-notification-names.sh").string() + " '" +
                                root.string() + "' 2>&1",
                            output);
}

// The declarations differ on purpose: one value equals its identifier, one doesn't and sits on the
// line after its name, and the last is a key whose text "title" must not be taken for a
// notification.
constexpr const char* kPosterHeader =
    "#pragma once\n"
    "inline constexpr std::string_view kNotificationDidDisconnect = \"kNotificationDidDisconnect\";\n"
    "class Session {\n"
    "public:\n"
    "    // Posted as \"sessionGone\" when the link ends.\n"
    "    static constexpr std::string_view kNotificationGone =\n"
    "        \"sessionGone\";\n"
    "    static constexpr std::string_view kNotificationTitleKey = \"title\";\n"
    "};\n";

TEST(CheckNotificationNamesTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkNames(test::sourceRoot(), &output), 0) << output;
}

TEST(CheckNotificationNamesTest, EachFaultIsReportedWhereItStands) {
    struct Case {
        const char* file;
        const char* text;
        const char* report;  // null: the tree passes
    };
    const Case cases[] = {
        {"src/features/a/ui/Screen.cpp",
         "void f() { center.addObserver(std::string(kNotificationDidDisconnect), h); "
         "observe(Session::kNotificationGone, "
         "h); center.addObserver(\"\", h); }\n",
         nullptr},
        {"src/features/a/ui/Screen.cpp", "// Observes \"sessionGone\" and \"kNotificationDidDisconnect\".\n",
         nullptr},
        // A key named after notifications is no name of one.
        {"src/features/a/ui/Screen.cpp", "void f() { show(\"title\"); }\n", nullptr},
        // Tests may compare with the string itself, which peers rely on.
        {"tests/a/ScreenTest.cpp", "void t() { EXPECT_EQ(note.name, \"sessionGone\"); }\n", nullptr},
        {"src/features/a/ui/Screen.h",
         "static constexpr std::string_view kNotificationLost = \"kNotificationDidDisconnect\";\n",
         "src/features/a/ui/Screen.h:1: notification \"kNotificationDidDisconnect\" declared again"},
        {"tests/a/ScreenTest.cpp", "constexpr std::string_view kGoneNotification = \"sessionGone\";\n",
         "tests/a/ScreenTest.cpp:1: notification \"sessionGone\" declared again"},
        {"src/a/Proxy.h",
         "\nstatic constexpr std::string_view kNotificationGone = Session::kNotificationGone;\n",
         "src/a/Proxy.h:2: kNotificationGone is a second name for Session::kNotificationGone"},
        {"src/a/Table.cpp", "\nconstexpr Row kRows[] = {{\"gone\", \"sessionGone\"}};\n",
         "src/a/Table.cpp:2: notification \"sessionGone\" written again"},
        {"src/features/a/ui/Screen.cpp", "void f() {\n    observe(\"kNotificationDidDisconnect\", h);\n}\n",
         "src/features/a/ui/Screen.cpp:2: observe names the notification \"kNotificationDidDisconnect\""},
        {"tests/a/ScreenTest.cpp", "void t() { center.post(std::string(\"anyName\")); }\n",
         "tests/a/ScreenTest.cpp:1: post names the notification \"anyName\""},
        {"bench/ABench.cpp", "auto token = center.addObserver(\n    \"anyName\", h);\n",
         "bench/ABench.cpp:1: addObserver names the notification \"anyName\""},
    };
    for (const Case& c : cases) {
        test::TempDir root;
        test::writeFile(root / "src/a/Session.h", kPosterHeader);
        // None of the cases uses src/a/Session.h as its path, so this write leaves the declaring
        // header in place; without it the script would have no first declaration to compare with.
        test::writeFile(root / c.file, c.text);
        std::string output;
        const int code = checkNames(root.path(), &output);
        if (c.report == nullptr) {
            // The planted text is printed with the report because several cases share a path and
            // no trace is set.
            EXPECT_EQ(code, 0) << c.text << output;
        } else {
            EXPECT_EQ(code, 1) << c.text;
            // A substring is enough, so the script may print more around the expected words.
            EXPECT_NE(output.find(c.report), std::string::npos) << c.text << output;
        }
    }
}

}  // namespace
}  // namespace kq
