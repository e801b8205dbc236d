/*
 * Checks how StockBaseInfroManager builds its list of securities from files and keeps it
 * consistent afterwards. SetUp writes small source files into the test environment and reads the
 * Hong Kong group file into m_group; the tests then call loadStockBaseInfoToMemory, which fills
 * the master and the board lists in m_blocks together. The language has to be set before that
 * call, as the names are chosen by it. Further tests cover inserting, cleaning and the price-step
 * lookup, and the last one checks a StockBaseInfor row alone.
 */
#include "marketdata/reference/StockBaseInfroManager.h"

#include "GroupFileFixtures.h"
#include "ReferenceTestEnvironment.h"
#include "fixturewriters/BaseInfoFileWriter.h"
#include "fixturewriters/BlockIndexFileWriter.h"
#include "foundation/FileManager.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/CGroupFile.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using Codes = std::vector<std::string>;
using Board = BlockManager::Board;
using InfoWriter = fixtures::BaseInfoFileWriter;

// The base files hold names as GB18030 bytes while the literals here are UTF-8, so a name passes
// through this before it goes into a record.
fixtures::FixtureData gb(std::string_view text) {
    return test::ReferenceTestEnvironment::encoded(text, TextEncoding::GB18030);
}

// The path comes from FileManager itself, so the file lands where that kind is looked for. The
// kind must have an unzip path, since the optional is dereferenced.
void writeKind(DataFileKind kind, const fixtures::FixtureData& bytes) {
    test::ReferenceTestEnvironment::writeFile(*FileManager::getUnZipFilePathWithFileName(kind), bytes);
}

class StockBaseInfroManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_group.readData(test::threeItemGroupFile().bytes());
        InfoWriter sh;
        sh.records = {{"B600000", gb("浦发银行"), "PFYH", "A", 0},
                      {"B900901", gb("云赛B股"), "YSBG", "B", 0},
                      {"B688001", gb("华兴源创"), "HXYC", "A", 0},
                      {"B010107", gb("国债"), "GZ", "Z", 0},
                      {"B000001", gb("上证指数"), "SZZS", "I", 0}};
        writeKind(kDataFileSHBaseInfo, sh.bytes());
        InfoWriter sz;
        // A000001 comes twice with different names, to show what a repeated code does to the list
        // and to the lookup.
        sz.records = {{"A000001", gb("平安银行"), "PAYH", "A", 0},
                      {"A002001", gb("新和成"), "XHC", "A", 0},
                      {"A300001", gb("特锐德"), "TRD", "A", 0},
                      {"A000001", gb("平安银行二"), "PAYH", "A", 0}};
        writeKind(kDataFileSZBaseInfo, sz.bytes());
        InfoWriter sb;
        sb.records = {{"C430001", gb("三板股"), "SBG", "A", 0}};
        writeKind(kDataFileSBBaseInfo, sb.bytes());
        InfoWriter us;
        us.records = {{"NAAPL", gb("苹果"), "PG", "A", 1}, {"NSPY", gb("标普ETF"), "BPETF", "J", 0}};
        writeKind(kDataFileUSBaseInfo, us.bytes());
        fixtures::BlockIndexFileWriter index;
        // The first code is spelled byte by byte and reads I99001. The second consists of two
        // bytes that are not valid UTF-8, and the loaded list has no row for it.
        index.records = {{{'I', '9', '9', '0', '0', '1'}, gb("银行指数"), gb("行业"), gb("指数组")},
                         {{0xFF, 0xFE}, gb("坏"), {}, {}}};
        writeKind(kDataFileBlockIndex, index.bytes());
        // Only the first entry is usable: the second has a number as its code and no name, and the
        // third has no code. The map is expected to hold one entry.
        writeKind(kDataFileSHCodeTableJson,
                  toBytes(R"({"list":[{"zqdm":"B600000","ywmc":"SPD BANK"},{"zqdm":600001},{"ywmc":"x"}]})"));
        // Text that cannot be parsed must leave an empty map and not stop the load.
        writeKind(kDataFileSZCodeTableJson, toBytes("not json"));
        // The codes lack the market letter, so AAPL has to match the row NAAPL. The name is the
        // second column; the last line has no comma and therefore no name.
        writeKind(kDataFileBatsCode, toBytes("AAPL,Apple Inc.,NASDAQ\nSPY,SPDR S&P 500\r\nnocomma\n"));
    }

    Codes codes() const {
        Codes result;
        for (const auto& row : m_master.stockBaseInforArray()) {
            result.push_back(row->stockCode);
        }
        return result;
    }

    // Declared first, so that folders and language are set before the other members exist.
    test::ReferenceTestEnvironment m_environment;
    CGroupFile m_group;
    BlockManager m_blocks;
    StockBaseInfroManager m_master;
};

TEST_F(StockBaseInfroManagerTest, LoadsEverySourceInOrder) {
    // Before a load the lookup answers null.
    EXPECT_FALSE(m_master.searchStockByCode("E00700"));
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    // Rows of the group file come first, then Shanghai, Shenzhen, C430001, the US and the sector
    // index, in file order within a source. That makes 3 + 5 + 4 + 1 + 2 + 1 = 16 rows.
    EXPECT_EQ(codes(),
              (Codes{"E00700", "E12345", "E28888", "B600000", "B900901", "B688001", "B010107", "B000001",
                     "A000001", "A002001", "A300001", "A000001", "C430001", "NAAPL", "NSPY", "I99001"}));
    // Two records of one code: both listed, the later one found.
    EXPECT_EQ(m_master.searchStockByCode("A000001")->stockName, "平安银行二");
    // The lookup is exact: a lower-case market letter finds nothing.
    EXPECT_FALSE(m_master.searchStockByCode("e00700"));
    EXPECT_FALSE(m_master.searchStockByCode(""));
}

TEST_F(StockBaseInfroManagerTest, BuildsHongKongRowsFromTheGroupFile) {
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    const auto tencent = m_master.searchStockByCode("E00700");
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->stockName, "腾讯控股");
    EXPECT_EQ(tencent->SecurityType, "A");
    EXPECT_EQ(tencent->stockJP, "TXKG");
    EXPECT_EQ(tencent->spreadTableCode(), "01");
    ASSERT_TRUE(tencent->minuteTime);
    // Hour, minute and second form one number, so 93000 is 9:30:00; the midday break splits the
    // day into two entries.
    EXPECT_EQ(*tencent->minuteTime, (std::vector<VQMinutesTime>{{93000, 120000}, {130000, 160000}}));
    EXPECT_EQ(m_master.searchStockByCode("E12345")->SecurityType, "W");
    // After the change of language the rows are loaded again, and the same code then carries the
    // English name from the group file.
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    EXPECT_EQ(m_master.searchStockByCode("E00700")->stockName, "TENCENT");
}

TEST_F(StockBaseInfroManagerTest, GivesLotsAndBoardListsByTypeAndMarket) {
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    // The lot follows type and market: the Shanghai A share gets 100, the Z row 1000 and the US A
    // row 1, while the US J row stays at 0.
    EXPECT_EQ(m_master.searchStockByCode("B600000")->msgs, 100);
    EXPECT_EQ(m_master.searchStockByCode("B010107")->msgs, 1000);
    EXPECT_EQ(m_master.searchStockByCode("NAAPL")->msgs, 1);
    EXPECT_EQ(m_master.searchStockByCode("NSPY")->msgs, 0);
    EXPECT_EQ(*m_blocks.boardList(Board::block_SHA), (Codes{"B600000", "B688001"}));
    // Shenzhen stands before Shanghai here, although Shanghai comes first in the master, and the
    // repeated A000001 is listed twice. B900901, of type B, is left out and goes to the list
    // below.
    EXPECT_EQ(*m_blocks.boardList(Board::block_HSA),
              (Codes{"A000001", "A002001", "A300001", "A000001", "B600000", "B688001"}));
    EXPECT_EQ(*m_blocks.boardList(Board::block_HSB), (Codes{"B900901"}));
    // A002001, A300001 and B688001 have type A like the other shares, so it is the code that puts
    // them on a further board, in addition to the general list.
    EXPECT_EQ(*m_blocks.boardList(Board::block_MSB), (Codes{"A002001"}));
    EXPECT_EQ(*m_blocks.boardList(Board::block_CYB), (Codes{"A300001"}));
    EXPECT_EQ(*m_blocks.boardList(Board::block_KCB), (Codes{"B688001"}));
    EXPECT_EQ(*m_blocks.boardList(Board::block_SHZ), (Codes{"B010107"}));
    EXPECT_EQ(*m_blocks.boardList(Board::block_HSI), (Codes{"B000001"}));
    EXPECT_EQ(*m_blocks.boardList(Board::block_N3B), (Codes{"C430001"}));
    // NSPY is missing because its type is J.
    EXPECT_EQ(*m_blocks.boardList(Board::block_US), (Codes{"NAAPL"}));
}

TEST_F(StockBaseInfroManagerTest, TakesEnglishNamesWhereTheyExist) {
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    EXPECT_EQ(m_master.searchStockByCode("B600000")->stockName, "SPD BANK");
    // The English table has no entry for this code, so the name from the base file stays. The same
    // holds for C430001.
    EXPECT_EQ(m_master.searchStockByCode("B900901")->stockName, "云赛B股");
    EXPECT_EQ(m_master.searchStockByCode("C430001")->stockName, "三板股");
    EXPECT_EQ(m_master.searchStockByCode("NAAPL")->stockName, "Apple Inc.");
    // Nothing is trimmed: the carriage return stays in the name.
    EXPECT_EQ(m_master.searchStockByCode("NSPY")->stockName, "SPDR S&P 500\r");
    EXPECT_EQ(m_master.shStockCodeMap()->size(), 1u);
    // The unparsable file still leaves a map to dereference, an empty one.
    EXPECT_TRUE(m_master.szStockCodeMap()->empty());
}

TEST_F(StockBaseInfroManagerTest, ReadsSectorIndexRows) {
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangTraditionalChinese);
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    const auto index = m_master.searchStockByCode("I99001");
    ASSERT_TRUE(index);
    // The name is converted to traditional characters, while the class and group names below keep
    // the simplified ones of the file.
    EXPECT_EQ(index->stockName, "銀行指數");
    EXPECT_EQ(*index->ClassName, "行业");
    EXPECT_EQ(*index->GroupName, "指数组");
}

TEST_F(StockBaseInfroManagerTest, ASecondLoadAddsNoDuplicates) {
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    const size_t rows = m_master.count();
    // The second load must start afresh for the list and for the boards. Appending would give 32
    // rows instead of 16, and four codes on block_SHA instead of two.
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    EXPECT_EQ(m_master.count(), rows);
    EXPECT_EQ(m_blocks.boardList(Board::block_SHA)->size(), 2u);
}

TEST_F(StockBaseInfroManagerTest, InsertsOnlyNewCodes) {
    m_master.loadStockBaseInfoToMemory(m_group, m_blocks);
    const size_t rows = m_master.count();
    // Null, a row without a code and a code already listed are each ignored, so the count stays as
    // it was.
    m_master.insertStockBaseInfo(nullptr);
    m_master.insertStockBaseInfo(std::make_shared<StockBaseInfor>());
    auto known = std::make_shared<StockBaseInfor>();
    known->stockCode = "E00700";
    m_master.insertStockBaseInfo(known);
    EXPECT_EQ(m_master.count(), rows);
    // A copy under a new code keeps the other fields, so the new row still answers price-step
    // table 01.
    auto grey = std::make_shared<StockBaseInfor>(*m_master.searchStockByCode("E00700"));
    grey->stockCode = "E900700";
    m_master.insertStockBaseInfo(grey);
    EXPECT_EQ(m_master.count(), rows + 1);
    EXPECT_EQ(m_master.searchStockByCode("E900700")->spreadTableCode(), "01");
    // Cleaning has to empty the list and the code lookup together, or the search below would
    // return a row that is no longer counted.
    m_master.clean();
    EXPECT_EQ(m_master.count(), 0u);
    EXPECT_FALSE(m_master.searchStockByCode("E900700"));
}

TEST_F(StockBaseInfroManagerTest, AnswersThePriceStepTableOfTheInstalledMaster) {
    // Held by a shared_ptr, unlike m_master, because this test also releases the master while the
    // lookup is still installed.
    auto master = std::make_shared<StockBaseInfroManager>();
    ReportBase::setSpreadTableCodeLookup(StockBaseInfroManager::spreadTableCodeLookup(master));
    master->loadStockBaseInfoToMemory(m_group, m_blocks);
    // The row's table gives a step of 0.2 at a price of 350. Once no row answers, as after clean()
    // below, the step is 0.01, so the two values tell whether the lookup reached the master.
    EXPECT_DOUBLE_EQ(ReportBase::spreadForStockCode("E00700", 350.0f), 0.2);
    EXPECT_DOUBLE_EQ(ReportBase::spreadForStockCode("E12345", 1.5f), 0.05);
    master->clean();
    EXPECT_DOUBLE_EQ(ReportBase::spreadForStockCode("E00700", 350.0f), 0.01);
    // A master let go answers no more.
    master->loadStockBaseInfoToMemory(m_group, m_blocks);
    // The load just before matters: an empty master would give 0.01 anyway. With the rows back,
    // 0.01 shows that the lookup did not keep the master alive.
    master.reset();
    EXPECT_DOUBLE_EQ(ReportBase::spreadForStockCode("E00700", 350.0f), 0.01);
    // The lookup is static state of ReportBase, so it is cleared for the tests that follow.
    ReportBase::setSpreadTableCodeLookup({});
}

TEST(StockBaseInforTest, SessionsAndExchangeNames) {
    StockBaseInfor row;
    row.setMinuteTimeWithSession({{100, 200}, {0, 300}, {400, 500}});
    EXPECT_EQ(*row.minuteTime, (std::vector<VQMinutesTime>{{320, 640}}));
    // Twelve equal sessions go in and ten entries are expected, so the list is capped at ten and
    // equal sessions are not merged.
    std::vector<StockBaseInfor::Session> ten(12, {1800, 3600});
    row.setMinuteTimeWithSession(ten);
    EXPECT_EQ(row.minuteTime->size(), 10u);
    struct Case {
        std::string code;
        int16_t venue;
        std::string market;
        std::string tip;
    };
    // One row is reused with a new code and venue. The venue decides the text for N codes: 1, 2
    // and 3 name an exchange and 0 gives the general US text. For the other codes the market name
    // is empty and the tip follows the market letter, except for C430001, which has no tip either.
    for (const auto& c : std::vector<Case>{{"NAAPL", 1, "Nasdaq", "纳斯达克"},
                                           {"NIBM", 2, "NYSE", "纽交所"},
                                           {"NXX", 3, "AMEX", "美交所"},
                                           {"NYY", 0, "US", "美国市场"},
                                           {"E00700", 0, "", "港交所"},
                                           {"B600000", 0, "", "上交所"},
                                           {"A000001", 0, "", "深交所"},
                                           {"W2330", 0, "", "台交所"},
                                           {"C430001", 0, "", ""}}) {
        row.stockCode = c.code;
        row.sMarketType = c.venue;
        EXPECT_EQ(row.strMarketType(), c.market) << c.code;
        EXPECT_EQ(row.strMarketTypeToolTips(), c.tip) << c.code;
    }
}

}  // namespace
}  // namespace kq
