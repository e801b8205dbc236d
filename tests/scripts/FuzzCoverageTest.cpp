/*
 * Runs the fuzz coverage script on small made-up source trees and checks its exit status and a
 * phrase of its report. FuzzTree lays out a tree in its constructor: copied scripts, one source
 * file, the entry and skip lists, and a shell script in place of the fuzz program. Its check
 * method then runs the copied script against that tree. The case table drives a fresh tree per
 * row, while one separate test runs the script over the real sources.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace kq {
namespace {

namespace fs = std::filesystem;

// A tree holding the fuzz scripts, one target (Rows) whose run reports a size function and `covered` (one
// function a line) as the functions it reached, and the given source, entry list and skip list; the build
// folder is the tree's own, and the target's program there a script that prints libFuzzer's report lines.
struct FuzzTree {
    test::TempDir root;

    // Everything check() needs is on disk once this returns. The arguments are written out as they
    // are, so an empty string gives an empty file, which is how a case leaves a list blank.
    FuzzTree(const std::string& source, const std::string& entries, const std::string& skip,
             const std::string& covered) {
        // The scripts are copied rather than run from the real tree, so that the copy sits beside
        // this tree's own sources and lists.
        for (const char* script : {"scripts/fuzz-coverage.sh", "scripts/fuzz-entry-candidates.sh",
                                   "scripts/fuzz.sh", "fuzz/corpus_archive.py"}) {
            fs::create_directories((root / script).parent_path());
            fs::copy_file(test::sourceRoot() / script, root / script);
        }
        test::writeFile(root / "src/features/rows/core/Rows.cpp", source);
        test::writeFile(root / "fuzz/RowsFuzzer.cpp", "");
        test::writeFile(root / "fuzz/entry-points.txt", entries);
        test::writeFile(root / "fuzz/entry-points.skip", skip);
        // The size function comes first in every run, so the program reports something reached
        // even when `covered` is empty. A case that expects "uncovered" then tests a missing
        // function, not a silent program.
        const std::string reached = "kq::Rows::size() const\n" + covered;
        std::string report;
        // Cuts `reached` at its newlines and writes one echo per function. With `covered` empty
        // the first newline is at 22, the next start is 23, which is the length, and the loop ends
        // after one line.
        for (size_t start = 0; start < reached.size();) {
            // The last function may have no newline after it. find() then returns npos, which is
            // clamped to the length, and the start of the next round lies past the end.
            const size_t end = std::min(reached.find('\n', start), reached.size());
            // The single quotes keep the shell from acting on the parentheses, ampersands and
            // spaces of a C++ signature, so a name given in `covered` must hold no single quote.
            // The path is the full one of the tree's source file, while a list entry for a
            // file-local function names it relative to the tree.
            report += "echo 'COVERED_FUNC: hits: 2 edges: 1/3 " + reached.substr(start, end - start) + " " +
                      (root / "src/features/rows/core/Rows.cpp").string() + ":3' >&2\n";
            start = end + 1;
        }
        const fs::path program = root / "build/fuzz/fuzz_Rows";
        test::writeFile(program, "#!/bin/sh\n" + report);
        // The program is started as an executable, and a freshly written text file does not
        // normally have that permission.
        fs::permissions(program, fs::perms::owner_all);
    }

    // scripts/fuzz-coverage.sh of the tree, its report in `output`.
    int check(const std::string& arguments, std::string* output) const {
        // The variable points the script at the tree's build folder. Both streams end up in
        // `output`, so a phrase is found whichever one it was printed to. `arguments` stands
        // outside the quotes, so the shell splits it into words.
        return test::runCommand("KQ_FUZZ_BUILD_DIR='" + (root / "build").string() + "' '" +
                                    (root / "scripts/fuzz-coverage.sh").string() + "' " + arguments + " 2>&1",
                                output);
    }
};

// A new parser of a reply, named by no rule of the old list: it hands the reply's text to the JSON reader.
constexpr const char* kTakeParser = R"(#include "features/rows/core/Rows.h"

namespace kq {

Rows::Taken Rows::take(const QuoteUpdate& update) {
    const auto document = nlohmann::json::parse(update.text, nullptr, false);
    return document.is_object() ? Taken::Rows : Taken::Nothing;
}

}  // namespace kq
)";

// Works on the real sources and their own lists, not on a FuzzTree, so its result changes with the
// code base.
TEST(FuzzCoverageTest, TheTreeListsEveryCandidate) {
    std::string output;
    EXPECT_EQ(test::runCommand(
                  (test::sourceRoot() / "scripts/fuzz-coverage.sh").string() + " --list-only 2>&1", &output),
              0)
        << output;
}

TEST(FuzzCoverageTest, AParserWithoutATargetFails) {
    const struct {
        const char* name;
        std::string source;
        std::string entries;
        std::string skip;
        // Signatures as the program would report them, with parameters, while the lists name a
        // function without them: "kq::Rows::take(kq::QuoteUpdate const&)" has to match the entry
        // "kq::Rows::take".
        std::string covered;
        int status;
        // Part of the report that must appear. Status 1 stands for an unlisted, an unreached and a
        // reasonless skipped function alike, so this text tells which of them was found.
        const char* said;
    } cases[] = {
        {"a new parser listed nowhere", kTakeParser, "", "", "", 1,
         "not in fuzz/entry-points.txt: kq::Rows::take"},
        {"listed but reached by no target", kTakeParser, "kq::Rows::take\n", "", "", 1,
         "uncovered: kq::Rows::take"},
        {"listed and reached", kTakeParser, "kq::Rows::take\n", "", "kq::Rows::take(kq::QuoteUpdate const&)",
         0, "every entry point covered"},
        {"skipped with its reason", kTakeParser, "", "kq::Rows::take   reads the terminal's own rows\n", "",
         0, "every entry point covered"},
        {"skipped without a reason", kTakeParser, "", "kq::Rows::take\n", "", 1,
         "skipped without a reason: kq::Rows::take"},
        {"a take that reads no bytes",
         "namespace kq {\n\nint Rows::take(int rows) {\n    return rows;\n}\n\n}\n", "", "", "", 0,
         "every entry point covered"},
        {"a file-local reader named with its file",
         "namespace kq {\nnamespace {\n\nbool readRows(ByteView bytes) {\n    ByteReader reader(bytes);\n"
         "    return reader.ok();\n}\n\n}  // namespace\n}  // namespace kq\n",
         "", "", "", 1,
         "not in fuzz/entry-points.txt: kq::(anonymous namespace)::readRows@src/features/rows/core/Rows.cpp"},
        {"a file-local reader reached in its file",
         "namespace kq {\nnamespace {\n\nbool readRows(ByteView bytes) {\n    ByteReader reader(bytes);\n"
         "    return reader.ok();\n}\n\n}  // namespace\n}  // namespace kq\n",
         "kq::(anonymous namespace)::readRows@src/features/rows/core/Rows.cpp\n", "",
         "kq::(anonymous namespace)::readRows(std::span<unsigned char const, 18446744073709551615ul>)", 0,
         "every entry point covered"},
        {"a picture decoded from a server's bytes",
         "namespace kq {\n\nQImage Rows::logo(const Bytes& bytes) {\n    QImage image;\n"
         "    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));\n    return image;\n}\n\n}\n",
         "", "", "", 1, "not in fuzz/entry-points.txt: kq::Rows::logo"},
        {"a picture loaded from a downloaded file",
         "namespace kq {\n\nQPixmap Rows::banner(const std::string& path) {\n"
         "    return QPixmap(QString::fromStdString(path));\n}\n\n}\n",
         "", "", "", 1, "not in fuzz/entry-points.txt: kq::Rows::banner"},
        {"a picture read by a QImageReader",
         "namespace kq {\n\nQSize Rows::sizeOf(QIODevice* device) {\n    QImageReader reader(device);\n"
         "    return reader.size();\n}\n\n}\n",
         "", "", "", 1, "not in fuzz/entry-points.txt: kq::Rows::sizeOf"},
        {"a reader of pictures through the bounded decoder",
         "namespace kq {\n\nQImage Rows::card(ByteView bytes) {\n"
         "    return PictureDecoder::decode(bytes, {4096, 64});\n}\n\n}\n",
         "", "", "", 1, "not in fuzz/entry-points.txt: kq::Rows::card"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FuzzTree tree(c.source, c.entries, c.skip, c.covered);
        std::string output;
        EXPECT_EQ(tree.check("", &output), c.status) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace kq
