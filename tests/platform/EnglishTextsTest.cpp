#include "platform/StringsTable.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;

bool hasChinese(const std::string& text) {
    // Chinese characters of the basic plane start with a lead byte of 0xE4 to 0xE9 in UTF-8.
    for (const unsigned char c : text) {
        if (c >= 0xE4 && c <= 0xE9) return true;
    }
    return false;
}

// The literal a look-up call starts with at `from` (just past its opening bracket), when it is the whole
// first argument.
std::optional<std::string> literalArgument(const std::string& text, size_t from) {
    while (from < text.size() && std::isspace(static_cast<unsigned char>(text[from])))
        ++from;
    if (from >= text.size() || text[from] != '"') return std::nullopt;
    std::string literal;
    for (size_t at = from + 1; at < text.size(); ++at) {
        if (text[at] == '\\' || text[at] == '\n') return std::nullopt;
        if (text[at] == '"') {
            size_t next = at + 1;
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next])))
                ++next;
            if (next < text.size() && (text[next] == ',' || text[next] == ')')) return literal;
            return std::nullopt;
        }
        literal += text[at];
    }
    return std::nullopt;
}

// Every Chinese key the sources look up by its literal, with a file that looks it up. A key without an
// English entry shows in Chinese in an English interface.
std::map<std::string, std::string> chineseKeysLookedUp() {
    static constexpr std::string_view kLookUps[] = {"LocalizedString(", "localizedText(", "localized(",
                                                    "localizedString("};
    std::map<std::string, std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(test::sourceRoot() / "src")) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream source;
        source << in.rdbuf();
        const std::string text = source.str();
        for (const std::string_view call : kLookUps) {
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                // A whole name only: not the tail of a longer one.
                const char before = at > 0 ? text[at - 1] : ' ';
                if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
                const auto key = literalArgument(text, at + call.size());
                if (key && hasChinese(*key)) keys.emplace(*key, entry.path().filename().string());
            }
        }
    }
    return keys;
}

// Every Chinese string literal of the sources under `folder`, adjacent literals joined, comments left out,
// with a file that holds it.
std::map<std::string, std::string> chineseLiteralsUnder(const fs::path& folder) {
    std::map<std::string, std::string> literals;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream source;
        source << in.rdbuf();
        const std::string text = source.str();
        std::string literal;
        bool open = false;  // a literal that the next one may continue
        for (size_t at = 0; at < text.size(); ++at) {
            if (text.compare(at, 2, "//") == 0) {
                at = text.find('\n', at);
                if (at == std::string::npos) break;
            } else if (text.compare(at, 2, "/*") == 0) {
                at = text.find("*/", at);
                if (at == std::string::npos) break;
                ++at;
            } else if (text[at] == '\'' && at + 2 < text.size()) {
                at += text[at + 1] == '\\' ? 3 : 2;  // a character literal, '"' among them
            } else if (text[at] == '"') {
                if (!open) literal.clear();
                for (++at; at < text.size() && text[at] != '"'; ++at) {
                    if (text[at] == '\\' && at + 1 < text.size()) {
                        // The tables write a line break as the compiler reads it: "\n" is one character.
                        const char escaped = text[++at];
                        literal += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                        continue;
                    }
                    literal += text[at];
                }
                open = true;
            } else if (open && !std::isspace(static_cast<unsigned char>(text[at]))) {
                if (hasChinese(literal)) literals.emplace(literal, entry.path().filename().string());
                open = false;
            }
        }
    }
    return literals;
}

// Screens whose texts are literals handed through tables and rules, not at the look-up (the trade window's
// IPO pages; the IPO centre's lists, details and analysis; the plates and rankings screens' tab, panel and
// column titles): each must have its English entry all the same. Each folder names one of its texts, so that
// a folder the walk misses fails.
TEST(EnglishTextsTest, EveryChineseTextTheScreensKeepInTablesHasAnEnglishEntry) {
    const auto table =
        StringsTable::load(test::sourceRoot() / "resources" / "strings" / "en" / "Localizable.strings");
    ASSERT_TRUE(table.has_value());
    const struct {
        fs::path folder;
        const char* sample;
    } screens[] = {
        {fs::path("features") / "trade" / "ipo", "可融资"},
        {fs::path("features") / "ipo", "新股孖展"},
        {fs::path("features") / "marketoverview", "美股行业板块"},
        {fs::path("features") / "warrant" / "ui", "溢价"},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.folder.string());
        const auto literals = chineseLiteralsUnder(test::sourceRoot() / "src" / screen.folder);
        ASSERT_TRUE(literals.contains(screen.sample));
        for (const auto& [literal, file] : literals) {
            const std::string* english = table->find(literal);
            EXPECT_TRUE(english && !english->empty() && !hasChinese(*english))
                << literal << " (" << file << ")";
        }
    }
}

TEST(EnglishTextsTest, EveryChineseKeyTheSourcesLookUpHasAnEnglishEntry) {
    const auto keys = chineseKeysLookedUp();
    ASSERT_TRUE(keys.contains("今日无暗盘报价信息"));
    std::vector<StringsTable> tables;
    for (const char* table : {"Localizable", "AyersQVBNotice", "InfoPlist"}) {
        auto loaded = StringsTable::load(test::sourceRoot() / "resources" / "strings" / "en" /
                                         (std::string(table) + ".strings"));
        ASSERT_TRUE(loaded.has_value()) << table;
        tables.push_back(std::move(*loaded));
    }
    for (const auto& [key, file] : keys) {
        const std::string* english = nullptr;
        for (const auto& table : tables) {
            if ((english = table.find(key))) break;
        }
        EXPECT_TRUE(english && !english->empty() && !hasChinese(*english)) << key << " (" << file << ")";
    }
}

}  // namespace
}  // namespace kq
