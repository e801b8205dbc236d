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
    TWBaseInfo m_reader{m_blocks};
};

TEST_F(TWBaseInfoTest, ReadsOneRowPerLineAfterTheHeader) {
    write(
        "code,chs,cht,en,type,decimal,listing,lot,currency,tss\r\n"
        "\"W2330\",台积电,台積電,TSMC,A,2,19940905,1000,TWD,X,extra\r\n"
        "W2317,鸿\"海,鴻海,Hon Hai\r\n"
        "W2330,台积电二,台積電,TSMC,B,2,19940905,1000,TWD,X\r\n");
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangSimplifiedChinese);
    const auto map = m_reader.loadTWStockBaseInfoToMemoryMap();
    const auto rows = m_reader.m_cArrayCode();
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0]->stockCode, "W2330");
    EXPECT_EQ((*rows)[0]->stockName, "台积电");
    EXPECT_EQ((*rows)[0]->currency, "TWD");
    EXPECT_EQ((*rows)[0]->SecurityType, "A");
    // Four columns: the type is empty, not the previous line's; the quote inside a field is removed.
    EXPECT_EQ((*rows)[1]->stockName, "鸿海");
    EXPECT_EQ((*rows)[1]->SecurityType, "");
    EXPECT_EQ(map->size(), 2u);
    EXPECT_EQ(map->at("W2330")->stockName, "台积电二");
    EXPECT_EQ(m_blocks.block_TW()->at("W2330")->stockName, "台积电二");
    // Reading again replaces the tables rather than doubling them.
    m_reader.loadTWStockBaseInfoToMemory();
    EXPECT_EQ(m_reader.m_cArrayCode()->size(), 3u);
}

// The English interface names a Taiwan security by the file's English name, and by its simplified one where
// the file gives none; the Chinese interfaces by the simplified one.
TEST_F(TWBaseInfoTest, TheEnglishInterfaceTakesTheEnglishNameWhereTheFileHasOne) {
    write(
        "code,chs,cht,en,type\r\n"
        "W2330,台芯电,台芯電,Taixin Semiconductor,A\r\n"
        "W2317,鸿海,鴻海,,A\r\n");
    struct Case {
        uint64_t lang;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{AppSetting::kLangEnglish, "Taixin Semiconductor", "鸿海"},
                          {AppSetting::kLangSimplifiedChinese, "台芯电", "鸿海"},
                          {AppSetting::kLangTraditionalChinese, "台芯电", "鸿海"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        test::ReferenceTestEnvironment::setLang(c.lang);
        const auto map = m_reader.loadTWStockBaseInfoToMemoryMap();
        EXPECT_EQ(map->at("W2330")->stockName, c.first);
        EXPECT_EQ(map->at("W2317")->stockName, c.second);
    }
}

TEST_F(TWBaseInfoTest, AHeaderAloneOrNoFileGivesNoRows) {
    m_reader.loadTWStockBaseInfoToMemoryMap();
    EXPECT_TRUE(m_reader.m_cArrayCode()->empty());
    write("code,chs,cht,en,type\r\n");
    EXPECT_TRUE(m_reader.loadTWStockBaseInfoToMemoryMap()->empty());
}

TEST_F(TWBaseInfoTest, TheMasterTakesTaiwanRowsAfterUSWhenAsked) {
    write("code,chs\r\nW2330,台积电,台積電,TSMC,A\r\n");
    CGroupFile group;
    group.readData(test::threeItemGroupFile().bytes());
    StockBaseInfroManager master;
    master.loadStockBaseInfoToMemory(group, m_blocks);
    EXPECT_FALSE(master.searchStockByCode("W2330"));
    master.loadStockBaseInfoToMemory(group, m_blocks, &m_reader);
    ASSERT_TRUE(master.searchStockByCode("W2330"));
    EXPECT_EQ(master.stockBaseInforArray().back()->stockCode, "W2330");
    EXPECT_EQ(master.count(), 4u);
}

}  // namespace
}  // namespace kq
