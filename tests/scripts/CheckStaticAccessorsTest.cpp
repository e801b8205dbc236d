#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-static-accessors.sh over a tree; its report lands in `output`.
int checkStaticAccessors(const std::filesystem::path& root, std::string* output = nullptr) {
    return test::runCommand(
        (test::sourceRoot() / "scripts/check-static-accessors.sh").string() + " '" + root.string() + "' 2>&1",
        output);
}

constexpr std::string_view kHeader =
    "class Store {\n"
    "public:\n"
    "    static Store& shared();\n"
    "    static std::shared_ptr<Store> create();\n"
    "    static const Store& frozen();\n"
    "    static void setPlayer(std::function<void()> player);\n"
    "    static void setTag(QWidget* view, int tag);\n"
    "    void setClock(std::function<double()> clock);\n"
    "};\n"
    "void installStore(Store store);\n";

TEST(CheckStaticAccessorsTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkStaticAccessors(test::sourceRoot(), &output), 0) << output;
}

TEST(CheckStaticAccessorsTest, EachAccessorNeedsItsRowAndTheOwnOnesTheirCeiling) {
    const std::string head =
        "# Layers\n\n## Process-wide accessors\n\nThe own ones: at most 1 headers.\n\n"
        "| Header | Accessor | Kind | Why |\n|---|---|---|---|\n";
    const std::string tail = "\n## Next\n\n| `a/Store.h` | `gone` | own | outside the section |\n";
    const std::string listed =
        "| `a/Store.h` | `shared` | own | one |\n| `a/Store.h` | `setPlayer` | own | x |\n";
    const struct {
        std::string rows;
        const char* fault;  // null: the tree passes
    } cases[] = {
        // A maker of new objects, a const object, a helper over a widget and a member setter are no
        // accessors;
        // two rows of one header count once.
        {listed + "| `a/Store.h` | `installStore` | platform | the platform's |\n", nullptr},
        {listed, "installStore is a process-wide accessor missing"},
        {listed + "| `a/Store.h` | `installStore` | class | x |\n| `b/Other.h` | `shared` | own | x |\n",
         "lists b/Other.h shared, which is no longer one"},
        {listed + "| `a/Store.h` | `installStore` | mine | x |\n", "has kind \"mine\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        test::TempDir root;
        test::writeFile(root / "src/a/Store.h", kHeader);
        test::writeFile(root / "docs/layers.md", head + c.rows + tail);
        std::string output;
        EXPECT_EQ(checkStaticAccessors(root.path(), &output), c.fault ? 1 : 0) << output;
        if (c.fault) {
            EXPECT_NE(output.find(c.fault), std::string::npos) << output;
        } else {
            EXPECT_EQ(output, "");
        }
    }

    // A second header with own accessors passes the ceiling of one.
    test::TempDir root;
    test::writeFile(root / "src/a/Store.h", kHeader);
    test::writeFile(root / "src/b/Other.h", "struct Other {\n    static Other* shared();\n};\n");
    test::writeFile(root / "docs/layers.md", head + listed + "| `a/Store.h` | `installStore` | own | x |\n" +
                                                 "| `b/Other.h` | `shared` | own | x |\n" + tail);
    std::string output;
    EXPECT_EQ(checkStaticAccessors(root.path(), &output), 1) << output;
    EXPECT_NE(output.find("2 headers hold process-wide accessors of kind \"own\" (at most 1)"),
              std::string::npos)
        << output;
}

// The signed-in user's and the settings' class operations below the shell are counted against ceilings that
// only come down.
TEST(CheckStaticAccessorsTest, UserAndSettingsCallsKeepToTheirCeilings) {
    const std::string section =
        "# Layers\n\n## Process-wide accessors\n\nThe own ones: at most 1 headers.\n\n"
        "| Header | Accessor | Kind | Why |\n|---|---|---|---|\n\n## Reached below the shell\n\n";
    const struct {
        int userCeiling;
        const char* fault;  // null: the tree passes
    } cases[] = {
        {2, nullptr},
        {1, "2 calls of AppUser::defaultUser() (at most 1"},
        {3, "bring its ceiling down from 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userCeiling);
        test::TempDir root;
        test::writeFile(root / "src/features/a/Screen.cpp",
                        "void f() { AppUser::defaultUser().org(); AppSetting::defaultSetting().lang(); }\n");
        test::writeFile(root / "src/ui/Pane.cpp", "void g() { AppUser::defaultUser().org(); }\n");
        test::writeFile(root / "src/app/Shell.cpp", "void h() { AppUser::defaultUser().org(); }\n");
        test::writeFile(root / "docs/layers.md",
                        section + "- `AppUser::defaultUser()`: at most " + std::to_string(c.userCeiling) +
                            " calls.\n- `AppSetting::defaultSetting()`: at most 1 calls.\n");
        std::string output;
        EXPECT_EQ(checkStaticAccessors(root.path(), &output), c.fault ? 1 : 0) << output;
        if (c.fault) {
            EXPECT_NE(output.find(c.fault), std::string::npos) << output;
        }
    }
}

}  // namespace
}  // namespace kq
