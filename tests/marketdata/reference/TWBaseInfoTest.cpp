/*
 * Checks how TWBaseInfo turns the Taiwan table into rows and how the master takes them in. A load
 * fills an array with one row per line, a map by code, and the Taiwan table of the BlockManager
 * given to the reader. The master includes Taiwan only when such a reader is passed to its load,
 * and then puts those rows at the end here.
 */
#include "marketdata/reference/TWBaseInfo.h"

#include "GroupFileFixtures.h"
#include "ReferenceTestEnvironment.h"
#include "foundation/FileManager.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

class TWBaseInfoTest : public ::testing::Test {
protected:
    void write(std::string_view text) {
        test::ReferenceTestEnvironment::writeFile(
            *FileManager::getUnZipFilePathWithFileName(kDataFileTWBaseInfo), text);
    }

    test::ReferenceTestEnvironment m_environment;
    BlockManager m_blocks;
    // The reader fills a table in m_blocks, which must therefore be declared before it.
    TWBaseInfo m_reader{m_blocks};
};

TEST_F(TWBaseInfoTest, ReadsOneRowPerLineAfterTheHeader) {
    // The header names ten columns. The first row has an eleventh, which is ignored, the second
    // stops after four, and W2330 comes twice.
    write(
        "code,chs,cht,en,type,decimal,listing,lot,currency,tss\r\n"
        "\"W2330\",台积电,台積電,TSMC,A,2,19940905,1000,TWD,X,extra\r\n"
        "W2317,鸿\"海,鴻海,Hon Hai\r\n"
        "W2330,台积电二,台積電,TSMC,B,2,19940905,1000,TWD,X\r\n");
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    const auto map = m_reader.loadTWStockBaseInfoToMemoryMap();
    const auto rows = m_reader.m_cArrayCode();
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0]->stockCode, "W2330");
    // English is set, yet the name is that of the second column, the simplified one.
    EXPECT_EQ((*rows)[0]->stockName, "台积电");
    EXPECT_EQ((*rows)[0]->currency, "TWD");
    EXPECT_EQ((*rows)[0]->SecurityType, "A");
    // Four columns: the type is empty, not the previous line's; the quote inside a field is removed.
    EXPECT_EQ((*rows)[1]->stockName, "鸿海");
    EXPECT_EQ((*rows)[1]->SecurityType, "");
    // Three rows but two codes: the array keeps both W2330 rows, while the map holds the later
    // one.
    EXPECT_EQ(map->size(), 2u);
    EXPECT_EQ(map->at("W2330")->stockName, "台积电二");
    EXPECT_EQ(m_blocks.block_TW()->at("W2330")->stockName, "台积电二");
    // Reading again replaces the tables rather than doubling them.
    m_reader.loadTWStockBaseInfoToMemory();
    EXPECT_EQ(m_reader.m_cArrayCode()->size(), 3u);
}

TEST_F(TWBaseInfoTest, AHeaderAloneOrNoFileGivesNoRows) {
    // No file has been written yet, and the load must leave an empty array.
    m_reader.loadTWStockBaseInfoToMemoryMap();
    EXPECT_TRUE(m_reader.m_cArrayCode()->empty());
    write("code,chs,cht,en,type\r\n");
    EXPECT_TRUE(m_reader.loadTWStockBaseInfoToMemoryMap()->empty());
}

TEST_F(TWBaseInfoTest, TheMasterTakesTaiwanRowsAfterUSWhenAsked) {
    // The header names two columns and the row has five, so columns go by position and not by
    // header.
    write("code,chs\r\nW2330,台积电,台積電,TSMC,A\r\n");
    CGroupFile group;
    group.readData(test::threeItemGroupFile().bytes());
    StockBaseInfroManager master;
    master.loadStockBaseInfoToMemory(group, m_blocks);
    // The Taiwan file exists, but without the reader argument it is not taken in.
    EXPECT_FALSE(master.searchStockByCode("W2330"));
    master.loadStockBaseInfoToMemory(group, m_blocks, &m_reader);
    ASSERT_TRUE(master.searchStockByCode("W2330"));
    EXPECT_EQ(master.stockBaseInforArray().back()->stockCode, "W2330");
    // Three rows from the group file and one from Taiwan. The other source files were not written,
    // and the load goes on without them.
    EXPECT_EQ(master.count(), 4u);
}

}  // namespace
}  // namespace kq
