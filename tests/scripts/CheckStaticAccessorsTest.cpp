/*
 * Runs scripts/check-static-accessors.sh on small source trees and compares its exit status and
 * report with what each tree should give. Apart from one test over the project's own source, a
 * case writes C++ text under src/ and tables into docs/layers.md of a fresh temporary folder, then
 * passes that folder to the helper. The two sides have to agree: state found in the code needs its
 * row, a row needs its state in the code, and the ceilings in the document must fit the counts.
 * Status 0 stands for a passing tree and 1 for a fault, whose wording is then looked up in the
 * report.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-static-accessors.sh over a tree; its report lands in `output`.
int checkStaticAccessors(const std::filesystem::path& root, std::string* output = nullptr) {
    // Errors are merged into the report, so a test that expects an empty report also covers what
    // the script prints to its error stream. The single quotes keep a path with spaces whole, but
    // the path itself must hold no single quote.
    return test::runCommand(
        (test::sourceRoot() / "scripts/check-static-accessors.sh").string() + " '" + root.string() + "' 2>&1",
        output);
}

// Three of these declarations need a row: `shared`, `setPlayer` and the free function
// `installStore`. The others are there to show what the script must leave out.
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

// This runs on the project's own source and docs/layers.md, so new process state without its row
// fails here, with the script's report as the message.
TEST(CheckStaticAccessorsTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkStaticAccessors(test::sourceRoot(), &output), 0) << output;
}

TEST(CheckStaticAccessorsTest, EachAccessorNeedsItsRowAndTheOwnOnesTheirCeiling) {
    const std::string head =
        "# Layers\n\n## Process-wide accessors\n\nThe own ones: at most 1 headers.\n\n"
        "| Header | Accessor | Kind | Why |\n|---|---|---|---|\n";
    // The header declares no `gone`, so this row would be reported as stale if the script read on
    // past the next heading. The passing case therefore also shows that the section ends there.
    const std::string tail = "\n## Next\n\n| `a/Store.h` | `gone` | own | outside the section |\n";
    // Both rows are of kind own but name the same header, so they use up one of the ceiling's
    // headers, not two.
    const std::string listed =
        "| `a/Store.h` | `shared` | own | one |\n| `a/Store.h` | `setPlayer` | own | x |\n";
    // The faulty cases cover, in order, an accessor without a row, a row whose header is not in
    // the tree, and a kind the script does not know.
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
            // A passing tree must be silent too; status 0 alone would let a stray warning through.
            EXPECT_EQ(output, "");
        }
    }

    // A second header with own accessors passes the ceiling of one.
    test::TempDir root;
    // Here all four rows match the code and have a known kind, which leaves the ceiling as the
    // fault: a/Store.h and b/Other.h make 2 own headers where 1 is allowed.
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

// Every form is counted: an accessor whatever spells its type or wherever its body is, a setter that keeps
// what it is given, and a mutable static in a body; each needs its row, and the own ones their exact ceiling.
TEST(CheckStaticAccessorsTest, EveryFormOfProcessStateNeedsItsRow) {
    // The first passing case lists neither `setTag` nor `setPhone`, so a setter over a widget and
    // one that takes a completion block must not be counted. `setTimeOut` is split over two lines
    // to show that a declaration is read past its line end.
    constexpr std::string_view header =
        "class Hooks {\n"
        "public:\n"
        "    using Slot = std::function<void()>;\n"
        "    static Slot& slot();\n"
        "    static std::function<bool(const std::string& url)>& opener();\n"
        "    static Level2Rules& rules() { return *s_rules; }\n"
        "    static void setCaFile(std::string path);\n"
        "    static void setTimeOut(double seconds,\n"
        "                           bool quietly);\n"
        "    static void setTag(QWidget* view, int tag);\n"
        "    static void setPhone(const std::string& phone, Block done);\n"
        "    static Hooks* s_first;\n"
        "};\n";
    // Of these statics only `installed` and `opener` need rows. The mutex, the two constants and
    // the declared function `helper` must be passed over, although they too begin with `static`.
    constexpr std::string_view source =
        "Hooks::Slot& Hooks::slot() {\n"
        "    static Slot installed;\n"
        "    static std::function<bool(const std::string&)> opener = nullptr;\n"
        "    static std::mutex mutex;\n"
        "    static const int kFixed = 3;\n"
        "    static constexpr int kLimit = 4;\n"
        "    static int helper(int x);\n"
        "    return installed;\n"
        "}\n";
    const std::string accessors =
        "# Layers\n\n## Process-wide accessors\n\nThe own ones: at most 1 headers.\n\n"
        "| Header | Accessor | Kind | Why |\n|---|---|---|---|\n"
        "| `a/Hooks.h` | `slot` | own | x |\n| `a/Hooks.h` | `opener` | own | x |\n"
        "| `a/Hooks.h` | `rules` | own | x |\n";
    // This ceiling counts setters, and the one for statics counts statics, while the accessors'
    // ceiling counts headers.
    const std::string setters =
        "\n## Static setters\n\nThe own ones: at most 2 own setters.\n\n| H | S | K | W "
        "|\n|---|---|---|---|\n";
    const std::string statics =
        "\n## Mutable statics\n\nThe own ones: at most 3 own statics.\n\n| F | S | K | W "
        "|\n|---|---|---|---|\n";
    // One row may name several entries, and each counts: this single row fills the ceiling of 2
    // setters. Likewise `installed`, `opener` and `s_first` make 3 statics out of two rows.
    const std::string setterRow = "| `a/Hooks.h` | `setCaFile`, `setTimeOut` | own | x |\n";
    const std::string staticRows =
        "| `a/Hooks.cpp` | `installed`, `opener` | own | x |\n| `a/Hooks.h` | `s_first` | own | x |\n";
    // Each faulty document changes one section of the passing one. Dropping the accessor rows
    // shows that `opener`, still listed among the statics, needs a row of its own as an accessor.
    // Giving `installed` the kind platform leaves 2 own statics under a ceiling of 3, which fails
    // because a ceiling may not stand above the count.
    const struct {
        std::string doc;
        const char* fault;  // null: the tree passes
    } cases[] = {
        {accessors + setters + setterRow + statics + staticRows, nullptr},
        {"# Layers\n\n## Process-wide accessors\n\nThe own ones: at most 1 headers.\n\n" + setters +
             setterRow + statics + staticRows,
         "a/Hooks.h: opener is a process-wide accessor missing"},
        {accessors + setters + "| `a/Hooks.h` | `setCaFile` | own | x |\n" + statics + staticRows,
         "src/a/Hooks.h: setTimeOut is a setter holding process state missing from \"Static setters\""},
        {accessors + setters + setterRow + "| `a/Hooks.h` | `setTag` | own | x |\n" + statics + staticRows,
         "\"Static setters\" lists a/Hooks.h setTag, which is no longer one"},
        {accessors + setters + setterRow + statics + "| `a/Hooks.h` | `s_first` | own | x |\n",
         "src/a/Hooks.cpp: installed is a static holding process state missing from \"Mutable statics\""},
        {accessors + setters + setterRow + statics + staticRows + "| `a/Hooks.cpp` | `mutex` | own | x |\n",
         "lists a/Hooks.cpp mutex, which is no longer one"},
        {accessors + setters + setterRow + statics + "| `a/Hooks.cpp` | `installed` | platform | x |\n" +
             "| `a/Hooks.cpp` | `opener` | own | x |\n| `a/Hooks.h` | `s_first` | own | x |\n",
         "\"Mutable statics\" has 2 statics of kind \"own\": bring its ceiling down from 3"},
        {accessors + setters + setterRow + "\n## Mutable statics\n\n" + staticRows,
         "\"Mutable statics\" names no ceiling"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        test::TempDir root;
        test::writeFile(root / "src/a/Hooks.h", header);
        test::writeFile(root / "src/a/Hooks.cpp", source);
        test::writeFile(root / "docs/layers.md", c.doc);
        std::string output;
        EXPECT_EQ(checkStaticAccessors(root.path(), &output), c.fault ? 1 : 0) << output;
        if (c.fault) {
            EXPECT_NE(output.find(c.fault), std::string::npos) << output;
        } else {
            EXPECT_EQ(output, "");
        }
    }
}

// A static that holds a window, a screen's controller or a pointer to one is refused whatever the tables say:
// the exit handlers would destroy it after the application object.
TEST(CheckStaticAccessorsTest, AStaticHoldingAWindowIsRefused) {
    // The classes reach a window in different ways: RadarController through a base list spread
    // over lines, Strip directly from QFrame, Framed through Strip. PrefsWindow has no base, so
    // its name is all that marks it. Store is the plain type that must pass.
    constexpr std::string_view header =
        "class RadarController\n"
        "    : public ViewController,\n"
        "      public std::enable_shared_from_this<RadarController> {};\n"
        "class Strip : public QFrame {};\n"
        "class Framed : public Strip {};\n"
        "class PrefsWindow {};\n"
        "class Store {};\n";
    // The held type may stand in the declaration, inside a smart pointer or QPointer, or only in
    // the initializer, as with `auto`. Where the expected text ends in parentheses, it also pins
    // the type the script found.
    const struct {
        const char* body;
        const char* fault;  // null: the tree passes
    } cases[] = {
        {"    static const auto controller = [&service] {\n"
         "        auto engine = Engine::create(service);\n"
         "        return std::make_shared<RadarController>(std::move(engine));\n"
         "    }();\n",
         "controller is a static holding a window or controller (RadarController)"},
        {"    static std::shared_ptr<RadarController> radar;\n", "radar is a static holding"},
        {"    static std::unique_ptr<QWidget> window;\n",
         "window is a static holding a window or controller (QWidget)"},
        {"    static QPointer<Framed> shown;\n", "shown is a static holding a window or controller (Framed)"},
        {"    static kq::Strip* const strip = new Strip();\n", "strip is a static holding"},
        {"    static auto* made = new Framed;\n", "made is a static holding"},
        {"    static PrefsWindow prefs;\n", "prefs is a static holding"},
        // Lists that only point, objects never destroyed, and other types hold no window.
        {"    static const std::vector<Strip*> strips;\n"
         "    static const std::map<std::string, QPointer<QWidget>> shown;\n"
         "    static const Store& store = makeImmortal<Store>();\n"
         "    static const auto count = std::make_shared<int>(3);\n"
         "    static Strip* make(QWidget* parent);\n",
         nullptr},
    };
    const std::string doc = "# Layers\n\n## Process-wide accessors\n\nThe own ones: at most 0 headers.\n\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        test::TempDir root;
        test::writeFile(root / "src/a/Windows.h", header);
        // The body is wrapped in a function, so the cases are about statics local to a function,
        // which are constructed when control first reaches them.
        test::writeFile(root / "src/a/Windows.cpp", std::string("void open() {\n") + c.body + "}\n");
        // A mutable one is also process state: listed, so that the window alone is at fault.
        std::string name = c.body;
        // The variable's name is cut out of the declaration: up to the first `=` or `;`, without
        // trailing spaces, then what follows the last space or `*`. For `static kq::Strip* const
        // strip = new Strip();` that gives `strip`.
        name = name.substr(0, name.find_first_of("=;"));
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        name = name.substr(name.find_last_of(" *") + 1);
        // Two spellings count as constant: `static const` at the start and `* const` for a
        // constant pointer to a mutable object. So `controller` and `strip` get no row, while
        // `radar` and `made` do.
        const bool mutableOne = std::string(c.body).find("static const") == std::string::npos &&
                                std::string(c.body).find("* const") == std::string::npos;
        const bool listed = c.fault && mutableOne;
        // The ceiling follows the row, 1 with it and 0 without, since a ceiling above the count
        // would be a fault of its own.
        test::writeFile(root / "docs/layers.md",
                        doc + "## Mutable statics\n\nThe own ones: at most " + (listed ? "1" : "0") +
                            " own statics.\n\n| F | S | K | W |\n|---|---|---|---|\n" +
                            (listed ? "| `a/Windows.cpp` | `" + name + "` | own | x |\n" : std::string()));
        std::string output;
        EXPECT_EQ(checkStaticAccessors(root.path(), &output), c.fault ? 1 : 0) << output;
        if (c.fault) {
            EXPECT_NE(output.find(c.fault), std::string::npos) << output;
        }
    }
}

// The signed-in user's and the settings' class operations below the shell are counted against ceilings that
// only come down.
TEST(CheckStaticAccessorsTest, UserAndSettingsCallsKeepToTheirCeilings) {
    // The accessor table is empty and its ceiling 0 because the trees below declare no accessors;
    // only the call ceilings are under test.
    const std::string section =
        "# Layers\n\n## Process-wide accessors\n\nThe own ones: at most 0 headers.\n\n"
        "| Header | Accessor | Kind | Why |\n|---|---|---|---|\n\n## Reached below the shell\n\n";
    // The tree stays the same and the ceiling moves around its 2 counted calls: 2 fits, 1 is
    // exceeded, and 3 is refused as too loose.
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
        // Calls are counted, not files or lines: this one line adds one call to the user's count
        // and one to the settings'.
        test::writeFile(root / "src/features/a/Screen.cpp",
                        "void f() { AppUser::defaultUser().org(); AppSetting::defaultSetting().lang(); }\n");
        test::writeFile(root / "src/ui/Pane.cpp", "void g() { AppUser::defaultUser().org(); }\n");
        // A third user call, but in src/app, which is the shell and is not counted. If it were,
        // the count would be 3 and the case with ceiling 2 would fail.
        test::writeFile(root / "src/app/Shell.cpp", "void h() { AppUser::defaultUser().org(); }\n");
        // The settings' ceiling stays at 1, matching the single call in Screen.cpp, so the outcome
        // depends on the user's ceiling alone.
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
