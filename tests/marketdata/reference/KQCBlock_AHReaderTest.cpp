/*
 * Writes A_H.ini files and checks the pairs of A and H codes and the exchange rates that
 * KQCBlock_AHReader takes from them. Pairs come from sections numbered from ITEM1 upwards, and the
 * numbering must have no gap. Pairs and rates are kept apart: clean() drops the former only.
 */
#include "marketdata/reference/KQCBlock_AHReader.h"

#include "ReferenceTestEnvironment.h"
#include "foundation/FileManager.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

class KQCBlock_AHReaderTest : public ::testing::Test {
protected:
    // readFile() takes no path, so the text must be stored under this name in binPath() before it
    // is called.
    void write(std::string_view text) {
        test::ReferenceTestEnvironment::writeFile(
            FileManager::binPath() + "/A_H.ini",
            test::ReferenceTestEnvironment::encoded(text, TextEncoding::GB18030));
    }

    test::ReferenceTestEnvironment m_environment;
    KQCBlock_AHReader m_reader;
};

TEST_F(KQCBlock_AHReaderTest, LoadsPairsUpToTheFirstGapAndTheRates) {
    write(
        "; pairs\r\n[item1]\r\nlang_en=CHINA LIFE\r\nLang_GB=中国人寿\r\nItem_A=B601628\r\nitem_h=E02628\r\n"
        "[ITEM2]\r\nLang_En=ANHUI CONCH\r\nItem_A=B600585\r\n"
        "[ITEM4]\r\nLang_En=NEVER READ\r\nItem_A=B600000\r\n"
        "[exchange]\r\nDATE=20250102\r\nHKD=0.9213\r\nREFBUYCURRENCY=0.92\r\nHKD_SZHK=abc\r\n");
    // The result is false although the pairs do load, so the outcome has to be judged from data().
    EXPECT_FALSE(m_reader.readFile());
    const auto data = m_reader.data();
    ASSERT_TRUE(data->items);
    // ITEM3 is missing, so ITEM4 is never reached. Section and key names match in lower case too.
    ASSERT_EQ(data->items->size(), 2u);
    const auto lifeA = m_reader.itemForStockCode("B601628");
    ASSERT_TRUE(lifeA);
    // Both codes of a pair lead to the same entry. ITEM2 has no H code and is still found by its A
    // code.
    EXPECT_EQ(lifeA, m_reader.itemForStockCode("E02628"));
    EXPECT_EQ(lifeA->lang_GB, "中国人寿");
    EXPECT_TRUE(m_reader.isAHitemForStockCode("B600585"));
    EXPECT_FALSE(m_reader.itemForStockCode("B600000"));
    EXPECT_FALSE(m_reader.itemForStockCode(""));
    EXPECT_EQ(data->DATE, "20250102");
    EXPECT_FLOAT_EQ(m_reader.HKD(), 0.9213f);
    EXPECT_FLOAT_EQ(data->REFBUYCURRENCY, 0.92f);
    // Text that is not a number gives a rate of 0, whereas the missing REFDATE stays unset.
    EXPECT_FLOAT_EQ(data->HKD_SZHK, 0.0f);
    EXPECT_FALSE(data->REFDATE);
}

TEST_F(KQCBlock_AHReaderTest, AnEmptyFirstNameGivesAnEmptyList) {
    write("[ITEM1]\r\nLang_En=\r\nItem_A=B601628\r\n[ITEM2]\r\nLang_En=X\r\nItem_A=B600585\r\n");
    m_reader.readFile();
    // An empty name ends the list just as a missing section does, so ITEM2 is not read. The list
    // exists but is empty.
    ASSERT_TRUE(m_reader.data()->items);
    EXPECT_TRUE(m_reader.data()->items->empty());
    EXPECT_FALSE(m_reader.itemForStockCode("B600585"));
}

TEST_F(KQCBlock_AHReaderTest, AMalformedFileChangesNothingAndCleanKeepsTheRates) {
    write("[ITEM1]\r\nLang_En=CHINA LIFE\r\nItem_A=B601628\r\n[EXCHANGE]\r\nHKD=0.9\r\n");
    m_reader.readFile();
    // A key before the first section makes the whole file malformed, and the pairs from the
    // earlier reading must survive it.
    write("key=before any section\r\n");
    m_reader.readFile();
    EXPECT_TRUE(m_reader.itemForStockCode("B601628"));
    m_reader.clean();
    EXPECT_FALSE(m_reader.itemForStockCode("B601628"));
    EXPECT_FLOAT_EQ(m_reader.HKD(), 0.9f);
}

}  // namespace
}  // namespace kq
