#include "platform/StringsTable.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kq {
namespace {

namespace fs = std::filesystem;

// Every literal with a Chinese character in the radar's screens: the kind names, labels, buttons and titles,
// all of which go through the string tables.
std::set<std::string> radarTexts() {
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::set<std::string> texts;
    for (const auto& entry :
         fs::directory_iterator(test::sourceRoot() / "src" / "features" / "radar" / "ui")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream source;
        source << in.rdbuf();
        const std::string text = source.str();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
             ++it) {
            const std::string found = (*it)[1];
            // Chinese characters of the basic plane start with a lead byte of 0xE4 to 0xE9 in UTF-8.
            for (const unsigned char c : found) {
                if (c >= 0xE4 && c <= 0xE9) {
                    texts.insert(found);
                    break;
                }
            }
        }
    }
    return texts;
}

TEST(RadarTextsTest, EveryRadarTextHasEnglishAndTraditionalChinese) {
    const auto texts = radarTexts();
    ASSERT_TRUE(texts.contains("大手成交"));
    for (const char* language : {"en", "zh-Hant"}) {
        SCOPED_TRACE(language);
        const auto table = StringsTable::load(test::sourceRoot() / "resources" / "strings" / language /
                                              "Localizable.strings");
        ASSERT_TRUE(table.has_value());
        for (const auto& text : texts) {
            const std::string* translated = table->find(text);
            ASSERT_TRUE(translated) << text;
            EXPECT_FALSE(translated->empty()) << text;
            if (std::string(language) == "en") {
                for (const unsigned char c : *translated) {
                    EXPECT_LT(c, 0x80) << text << " = " << *translated;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kq
