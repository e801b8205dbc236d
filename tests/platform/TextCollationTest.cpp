#include "platform/TextCollation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

// Each language's readers' order, where the UTF-8 bytes give another.
TEST(TextCollationTest, TextsGoInTheOrderOfTheirLanguagesReaders) {
    const struct {
        uint64_t language;
        std::vector<std::string> texts;
        std::vector<std::string> ordered;
    } cases[] = {
        // By Mandarin reading: an, dong, hua, zhong (the bytes put 东 and 中 before 华 and 安).
        {1, {"中海", "华信", "安康", "东丰"}, {"安康", "东丰", "华信", "中海"}},
        // Traditional characters by their strokes: 中 (4) before 東 (8), 華 (11).
        {2, {"華信", "東豐", "中海"}, {"中海", "東豐", "華信"}},
        // Letters whatever their case (the bytes put every capital first).
        {3, {"bravo", "Charlie", "alpha", "Bravo"}, {"alpha", "bravo", "Bravo", "Charlie"}},
    };
    for (const auto& c : cases) {
        const TextCollation collation(TextCollation::localeOfLanguage(c.language));
        std::vector<std::string> texts = c.texts;
        collation.sort(texts);
        EXPECT_EQ(texts, c.ordered) << c.language;
    }
}

TEST(TextCollationTest, TheLanguagesLocalesAndBadText) {
    EXPECT_EQ(TextCollation::localeOfLanguage(1), "zh");
    EXPECT_EQ(TextCollation::localeOfLanguage(2), "zh_Hant");
    EXPECT_EQ(TextCollation::localeOfLanguage(3), "en");
    EXPECT_EQ(TextCollation::localeOfLanguage(0), "");
    const TextCollation collation("en");
    EXPECT_TRUE(collation.less("a", "b"));
    EXPECT_FALSE(collation.less("b", "a"));
    EXPECT_FALSE(collation.less("a", "a"));
    // Bytes that are no UTF-8 still compare, as U+FFFD.
    EXPECT_NO_FATAL_FAILURE((void)collation.less("\xff\xfe", "a"));
    const TextCollation unknown("xx_NOWHERE");
    EXPECT_TRUE(unknown.less("a", "b"));
}

}  // namespace
}  // namespace kq
