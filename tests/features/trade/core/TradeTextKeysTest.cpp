#include "platform/StringsTable.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = test::sourceRoot();

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

StringsTable table(const std::string& file) {
    auto loaded = StringsTable::load(kSourceRoot / "resources" / "strings" / file);
    EXPECT_TRUE(loaded.has_value()) << file;
    return loaded ? std::move(*loaded) : StringsTable();
}

bool isAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The text of adjacent C++ string literals, with the escapes the sources use.
std::string unquoted(const std::string& pieces) {
    std::string text;
    bool inside = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const char c = pieces[i];
        if (!inside) {
            inside = c == '"';
            continue;
        }
        if (c == '"') {
            inside = false;
        } else if (c == '\\' && i + 1 < pieces.size()) {
            const char next = pieces[++i];
            text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            text += c;
        }
    }
    return text;
}

// The string keys the trading screens hand to the string tables, read from their sources: the literals of
// the look-up calls, the named keys those calls are given, and every key constant ("kText…", "kKey…").
// Each key maps to the first file that uses it.
std::map<std::string, std::string> tradeTextKeys() {
    // A literal may be cut into adjacent pieces over several lines.
    static const std::string literal = R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re";
    static const std::regex constant(R"re(constexpr\s+std::string_view\s+(k\w+)\s*=\s*)re" + literal);
    static const std::regex lookUp(R"re(\b(?:LocalizedString|localizedText|FundsMessages::text|tr)\(\s*)re"
                                   R"re((?:std::string(?:_view)?\()?\s*(?:)re" +
                                   literal + R"re(|(?:\w+::)*(k\w+)))re");
    std::map<std::string, std::string> constants;
    std::map<std::string, std::string> keys;
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "src" / "features" / "trade")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readText(entry.path());
        const std::string file = entry.path().filename().string();
        for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it) {
            const std::string name = (*it)[1];
            constants[name] = unquoted((*it)[2]);
            if (name.rfind("kText", 0) == 0 || name.rfind("kKey", 0) == 0)
                keys.emplace(constants[name], file);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), lookUp), end; it != end; ++it) {
            if ((*it)[1].matched) {
                keys.emplace(unquoted((*it)[1]), file);
            } else {
                named.emplace_back((*it)[2], file);
            }
        }
    }
    for (const auto& [name, file] : named) {
        const auto found = constants.find(name);
        if (found != constants.end()) keys.emplace(found->second, file);
    }
    return keys;
}

// Every key has a text in the English and the traditional-Chinese tables, and a key that is not itself
// simplified-Chinese text has one in the simplified-Chinese table: no screen shows a raw key.
TEST(TradeTextKeysTest, EveryKeyHasATextInAllThreeTables) {
    const auto keys = tradeTextKeys();
    ASSERT_GT(keys.size(), 100u);
    // Colour keys live in the skin tables; the notice forms have a table of their own.
    const StringsTable skin = table("WhiteSkin.strings");
    for (const std::string language : {"en", "zh-Hant", "zh-Hans"}) {
        const StringsTable main = table(language + "/Localizable.strings");
        const StringsTable notices = table(language + "/AyersQVBNotice.strings");
        for (const auto& [key, file] : keys) {
            if (key.empty() || skin.contains(key)) continue;
            const std::string* text = main.find(key);
            if (!text) text = notices.find(key);
            if (language == "zh-Hans" && !isAscii(key)) continue;  // the key is the text
            ASSERT_NE(text, nullptr) << language << ": no text for \"" << key << "\" (" << file << ")";
            // A Chinese key may well read the same in traditional Chinese; a name or an English text never.
            if (isAscii(key) || language == "en") {
                EXPECT_NE(*text, key)
                    << language << ": the text of \"" << key << "\" is the key (" << file << ")";
            }
        }
    }
}

}  // namespace
}  // namespace kq
