#include "platform/Bundle.h"
#include "platform/Error.h"
#include "platform/StringsTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace kq {
namespace {

// The shipped interface-text tables, read with the program's own reader: the English and the
// traditional-Chinese tables must hold the same keys, keep every placeholder of the source text, and give
// no empty text.
class InterfaceTextTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bundle::setResourcesPath(kq::test::sourceFile(__FILE__).parent_path() / "../../resources");
    }
    void TearDown() override {
        Bundle::setPreferredLanguage("");
        Bundle::setResourcesPath({});
    }

    static StringsTable table(const std::string& language) {
        const auto path = Bundle::pathForResource(Bundle::kDefaultTable, "strings", "strings/" + language);
        EXPECT_TRUE(path.has_value()) << language;
        if (!path) {
            return {};
        }
        Error error;
        auto loaded = StringsTable::load(*path, &error);
        EXPECT_TRUE(loaded.has_value()) << path->string();
        EXPECT_FALSE(error.isSet()) << path->string() << ": " << error.description;
        return loaded ? std::move(*loaded) : StringsTable();
    }

    // The printf conversions (%@, %d, %ld, %.2f, %1$s …) and the {} fields of a text, in order; "%%" is a
    // plain percent sign. A space is left out of the flags so that "50% done" holds no placeholder.
    static std::vector<std::string> placeholders(const std::string& text) {
        static const std::regex pattern(R"(%%|\{[^{}]*\}|%(?:\d+\$)?[-+#0]*\d*(?:\.\d+)?)"
                                        R"((?:hh|h|ll|l|q|z|t|j|L)?[@dDiuUxXoOfFeEgGcCsSpaA])");
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
             ++it) {
            if (it->str() != "%%") {
                found.push_back(it->str());
            }
        }
        return found;
    }
};

TEST_F(InterfaceTextTablesTest, EnglishAndTraditionalHoldTheSameKeys) {
    const StringsTable english = table("en");
    const StringsTable traditional = table("zh-Hant");
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(traditional.empty());
    for (const auto& [key, value] : english.entries()) {
        EXPECT_TRUE(traditional.contains(key)) << "only in the English table: " << key;
    }
    for (const auto& [key, value] : traditional.entries()) {
        EXPECT_TRUE(english.contains(key)) << "only in the traditional-Chinese table: " << key;
    }
}

// A key that is not itself simplified-Chinese text (a message name such as "HKDelayInfo") needs a
// simplified-Chinese text too, or the simplified-Chinese interface shows the name.
TEST_F(InterfaceTextTablesTest, MessageNamesHaveASimplifiedChineseText) {
    const StringsTable english = table("en");
    const StringsTable simplified = table("zh-Hans");
    for (const auto& [key, value] : english.entries()) {
        const bool name = std::all_of(key.begin(), key.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        });
        if (name) {
            EXPECT_TRUE(simplified.contains(key)) << "no simplified-Chinese text for " << key;
        }
    }
}

TEST_F(InterfaceTextTablesTest, EveryTextKeepsTheSourcePlaceholdersAndIsNotEmpty) {
    // The source text is the key, or the simplified-Chinese text for the few English keys.
    const StringsTable simplified = table("zh-Hans");
    ASSERT_FALSE(simplified.empty());
    const auto source = [&](const std::string& key) {
        const std::string* text = simplified.find(key);
        return text ? *text : key;
    };
    for (const std::string language : {"en", "zh-Hant", "zh-Hans"}) {
        const StringsTable localized = table(language);
        for (const auto& [key, value] : localized.entries()) {
            EXPECT_FALSE(value.empty()) << language << ": " << key;
            const std::string reference = language == "zh-Hans" ? key : source(key);
            if (language == "zh-Hans" && placeholders(key).empty()) {
                continue;  // an English key: its simplified-Chinese text is the source itself
            }
            EXPECT_EQ(placeholders(value), placeholders(reference))
                << language << ": " << key << " = " << value;
        }
    }
}

TEST_F(InterfaceTextTablesTest, PlaceholdersAreFoundInOrder) {
    using Found = std::vector<std::string>;
    const struct {
        const char* text;
        Found expected;
    } cases[] = {
        {"该交易账号已绑定到账号%@，是否从%@解绑？", {"%@", "%@"}},
        {"每%.0f股送%ld股，供股率%.2f%%", {"%.0f", "%ld", "%.2f"}},
        {"第%1$s页，共%2$d页", {"%1$s", "%2$d"}},
        {"当前系统版本：{}，{:.3f}", {"{}", "{:.3f}"}},
        {"溢价%", {}},
        {"50% done, Chg%", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeholders(c.text), c.expected) << c.text;
    }
}

TEST_F(InterfaceTextTablesTest, LookUpsFollowTheChosenLanguage) {
    const struct {
        const char* language;
        const char* key;
        const char* expected;
    } cases[] = {
        {"en", "分时", "1D"},
        {"en", "自选股", "Watchlist"},
        {"en", "港股", "HK"},
        {"zh_HK", "行情权限，剩余", "行情權限，剩餘"},
        {"zh-Hant", "资讯不存在的键", "资讯不存在的键"},  // a missing key shows the source text
    };
    for (const auto& c : cases) {
        Bundle::setPreferredLanguage(c.language);
        EXPECT_EQ(LocalizedString(c.key), c.expected) << c.language << ": " << c.key;
    }
}

}  // namespace
}  // namespace kq
