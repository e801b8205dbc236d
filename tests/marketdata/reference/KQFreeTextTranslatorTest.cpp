/*
 * Checks phrase replacement by KQFreeTextTranslator, driven by a table of "phrase=value" lines.
 * Translation first shortens runs of spaces, then applies the lines in order, each to the result
 * of the ones before. The language setting decides the rest: English text passes through
 * untouched, and Traditional Chinese output is converted from the simplified values.
 */
#include "marketdata/reference/KQFreeTextTranslator.h"

#include "ReferenceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

class KQFreeTextTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lines cover the parsing rules: the phrase is trimmed, the value keeps its leading
        // space, text after a second "=" is dropped, and lines without "=" or with a blank phrase
        // do nothing.
        test::ReferenceTestEnvironment::writeFile(
            m_environment.resources() / "Translate.txt",
            test::ReferenceTestEnvironment::encoded(
                " offer price =招股价\r\nA= B\r\nX=Y=Z\r\nnoequals\r\n =empty\r\nPRICE=价格\r\n",
                TextEncoding::GB18030));
        m_translator.readFile();
    }

    test::ReferenceTestEnvironment m_environment;
    KQFreeTextTranslator m_translator;
};

TEST_F(KQFreeTextTranslatorTest, ReplacesPhrasesInTableOrder) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"OFFER PRICE HKD 10", "招股价 HKD 10"},
        {"Offer Price", "招股价"},
        {"A", " B"},
        {"X", "Y"},
        // The first line's value is not touched by PRICE, which comes later but has nothing left to replace.
        {"price", "价格"},
        {"a  b", " B b"},
        {"1   2", "1  2"},
        {"1    2", "1  2"},
    };
    // Phrases match without regard to case. Spaces are halved in a single pass, not reduced to
    // one: three become two, and four become two as well.
    for (const auto& c : cases) {
        EXPECT_EQ(m_translator.translateWithStringValue(c.in), c.out) << c.in;
    }
    EXPECT_FALSE(m_translator.translateWithStringValue(""));
}

TEST_F(KQFreeTextTranslatorTest, ALaterLineReplacesInsideAnEarlierValue) {
    m_translator.setDataArray(std::make_shared<const KQFreeTextTranslator::Table>(
        KQFreeTextTranslator::Table{"listing=new listing date", "date=日期"}));
    // "date" is replaced inside the value that the first line put in. "listing" in that value is
    // not expanded again, because each line is applied once.
    EXPECT_EQ(m_translator.translateWithStringValue("Listing"), "new listing 日期");
}

TEST_F(KQFreeTextTranslatorTest, LeavesEnglishAloneAndConvertsForTraditional) {
    // The same loaded table serves both languages: the setting is consulted at each translation,
    // so a switch needs no new readFile().
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    EXPECT_EQ(m_translator.translateWithStringValue("offer  price"), "offer  price");
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangTraditionalChinese);
    EXPECT_EQ(m_translator.translateWithStringValue("offer price"), "招股價");
}

TEST_F(KQFreeTextTranslatorTest, WithoutATableOnlyCollapsesSpaces) {
    m_translator.clean();
    EXPECT_FALSE(m_translator.dataArray());
    EXPECT_EQ(m_translator.translateWithStringValue("offer  price"), "offer price");
    // With the file gone, readFile() leaves the table unset instead of creating an empty one.
    std::filesystem::remove(m_environment.resources() / "Translate.txt");
    m_translator.readFile();
    EXPECT_FALSE(m_translator.dataArray());
}

}  // namespace
}  // namespace kq
