/*
 * Checks how StockMasterFile reads a Big5-HKSCS table of Australian and Singapore stocks and
 * answers lookups by market and by search text. The tests write the CSV, call readCSVWithPath and
 * then query; a repeated reading adds to the maps the object already holds. The rules for turning
 * an organisation code into a path are tested apart, without a file.
 */
#include "marketdata/reference/StockMasterFile.h"

#include "ReferenceTestEnvironment.h"
#include "foundation/FileManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kq {
namespace {

class StockMasterFileTest : public ::testing::Test {
protected:
    void write(std::string_view text) {
        test::ReferenceTestEnvironment::writeFile(
            m_path, test::ReferenceTestEnvironment::encoded(text, TextEncoding::Big5HKSCS));
    }

    test::ReferenceTestEnvironment m_environment;
    // Built from m_environment, so it must stay declared after it. The file itself exists only
    // once a test calls write.
    std::filesystem::path m_path = m_environment.folder("bin") / "ORG" / "stock_master.csv";
    StockMasterFile m_file;
};

TEST_F(StockMasterFileTest, KeepsAustralianAndSingaporeRowsByProductCode) {
    // The first line is skipped as a header. Quotes around a code are removed, and the Hong Kong
    // row is left out of both maps.
    write(
        "product_code,exchange_code,name\r\n"
        "\"BHP\",AU,必和必拓,BHP GROUP,必和必拓,AUD,45.10,A,1,ASX,EQ,AU000000BHP4,N,N,19870101,\r\n"
        "BHPX,AU,X\r\n"
        "D05,SG,星展銀行,DBS,星展銀行,SGD,30.5\r\n"
        "00700,HK,騰訊\r\n");
    m_file.readCSVWithPath(m_path);
    const auto bhp = m_file.StockOfCode("BHP", StockMasterFile::kMarketAustralia);
    ASSERT_TRUE(bhp);
    EXPECT_EQ(bhp->eng_name, "BHP GROUP");
    EXPECT_EQ(bhp->nominal, "45.10");
    EXPECT_EQ(bhp->isin, "AU000000BHP4");
    // A row may stop early; the columns it lacks read as empty strings.
    EXPECT_EQ(m_file.StockOfCode("BHPX", StockMasterFile::kMarketAustralia)->ccy, "");
    EXPECT_FALSE(m_file.StockOfCode("BHP", StockMasterFile::kMarketSingapore));
    EXPECT_FALSE(m_file.StockOfCode("BHP", 3));
    EXPECT_EQ(m_file.StockOfCode("D05", StockMasterFile::kMarketSingapore)->name, "星展銀行");
    EXPECT_FALSE(m_file.StockOfCode("00700", StockMasterFile::kMarketSingapore));

    // BH finds both BHP and BHPX. An unknown market gives an empty list here but null from
    // FuzzySearchForCode below, so callers must test that result before they dereference it.
    auto found = m_file.returnStockArr("BH", StockMasterFile::kSearchAustralia);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(m_file.returnStockArr("BH", 7).empty());
    EXPECT_TRUE(m_file.returnStockArr("", StockMasterFile::kSearchAustralia).empty());
    auto codes = *m_file.FuzzySearchForCode("D0", StockMasterFile::kSearchSingapore);
    EXPECT_EQ(codes, std::vector<std::string>{"D05"});
    EXPECT_FALSE(m_file.FuzzySearchForCode("D0", 7));

    // A second reading replaces by product code and keeps rows no longer in the file.
    write("header\r\nBHP,AU,新名\r\n");
    m_file.readCSVWithPath(m_path);
    // BHP is replaced and BHPX, absent from the new file, stays, so the count is still two.
    EXPECT_EQ(m_file.AUCodeMap()->size(), 2u);
    EXPECT_EQ(m_file.StockOfCode("BHP", StockMasterFile::kMarketAustralia)->name, "新名");
    // The row read before is a copy of its own.
    EXPECT_EQ(bhp->name, "必和必拓");
}

TEST_F(StockMasterFileTest, AHeaderAloneOrNoFileLeavesTheMapsEmpty) {
    // No file exists at this point, and the reading has to pass over that.
    m_file.readCSVWithPath(m_path);
    write("product_code,exchange_code\r\n");
    m_file.readCSVWithPath(m_path);
    EXPECT_TRUE(m_file.AUCodeMap()->empty());
    EXPECT_TRUE(m_file.SGCodeMap()->empty());
}

TEST(StockMasterFilePathTest, TakesOnlyAPlainOrganisationCode) {
    test::ReferenceTestEnvironment environment;
    const auto path = StockMasterFile::pathForOrganisation("ZVQ");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, std::filesystem::path(FileManager::binPath()) / "ZVQ" / "stock_master.csv");
    // Joined to the folder, none of these names a direct child: two dots go up, a slash adds
    // levels, an absolute path replaces the left side altogether and an empty string adds no
    // folder name.
    for (const char* org : {"..", "../etc", "a/b", "a\\b", "", "/abs"}) {
        EXPECT_FALSE(StockMasterFile::pathForOrganisation(std::string(org))) << org;
    }
    EXPECT_FALSE(StockMasterFile::pathForOrganisation(std::nullopt));
}

}  // namespace
}  // namespace kq
