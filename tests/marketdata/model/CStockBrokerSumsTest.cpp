/*
 * Pushes ticks into a stock and checks how CStockBrokerSums adds them up per broker, by name or by
 * seat, gross or net. The fixture writes two small broker name files and loads them into a
 * CBnFile, which getAllBroker uses to turn seat numbers into names. Ticks reach the stock through
 * push and the sums are read through sumsOf, so the expected lists follow from the pushes at the
 * top of a test. The tests at the end call the list operations directly, without a stock or name
 * files.
 */
#include <gtest/gtest.h>

#include "fixturewriters/Bn2FileWriter.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/CBnFile.h"
#include "support/TestSupport.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

using BrokerList = CStockBrokerSums::BrokerList;

// Put on the stock in SetUp and on every tick in push, so the two agree.
constexpr const char* kSumsCode = "E00700";

// Brokers 1 to 3 are "A", 10 is "B", 20 is "C"; seat 29 has no name. On the grey market only 12 has a name.
class CStockBrokerSumsTest : public ::testing::Test {
protected:
    CStockBrokerSumsTest() {
        const auto& folder = m_folder;
        fixtures::Bn2FileWriter writer;
        // A range is first seat, last seat and index into names, so seats 1 to 3 share the first
        // name.
        writer.ranges = {{1, 3, 0}, {10, 10, 1}, {20, 20, 2}};
        const auto ascii = [](std::string_view text) {
            return fixtures::FixtureData(text.begin(), text.end());
        };
        // The three forms of each name are the same text, so the results do not depend on which
        // form is read.
        writer.names = {{ascii("A"), ascii("A"), ascii("A")},
                        {ascii("B"), ascii("B"), ascii("B")},
                        {ascii("C"), ascii("C"), ascii("C")}};
        const auto bytes = writer.bytes();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is loaded below.
        std::ofstream(folder / "HKSTOCK.BN2", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(folder / "HKBN3.CSV", std::ios::binary) << "12,x,y,GREY\r\n";
        m_names.setJianPinQueue(nullptr);
        // Fatal assertions cannot be used in a constructor, so the result is kept for SetUp to
        // check.
        m_loaded = m_names.initBrkNameWithPaths(folder / "HKSTOCK.BN2", folder / "HKBN3.CSV");
    }

    void SetUp() override {
        ASSERT_TRUE(m_loaded);
        m_stock->baseInfo()->setItemcode(std::string(kSumsCode));
    }

    // Kinds 0 and 1 give gross sums by name and by seat, 2 and 3 the same groupings with buys and
    // sells netted, and 4 and 5 gross sums under grey-market names. An unknown kind gives an empty
    // optional.
    std::optional<CStockBrokerSums::BrokerSums> sumsOf(int16_t kind, double* precision = nullptr) {
        return CStockBrokerSums::getAllBroker(*m_stock, m_names, kind, precision);
    }

    // Pushes a tick of `seat` (0: none) on side `inOut` with `shares` at price 10; charting type unless
    // `type`.
    void push(int32_t seat, int16_t inOut, double shares, char type = ' ') {
        auto tick = std::make_shared<ItemTradeTick>();
        // Each tick gets a fresh, rising id, so no two pushes look like the same trade.
        tick->setTickId(++m_lastID);
        tick->setItemCode(std::string(kSumsCode));
        tick->setTime(93000);
        tick->setType(type);
        tick->setWBrokerNo(seat);
        tick->setInOutFlag(inOut);
        tick->setShares(shares);
        tick->setTurnover(shares * 10);
        // A failure here returns from push only, and the calling test goes on.
        ASSERT_EQ(m_stock->appendTickData(tick), 1);
    }

    test::TempDir m_folder;
    CBnFile m_names;
    bool m_loaded = false;
    std::shared_ptr<CStock> m_stock = CStock::create();
    int32_t m_lastID = 0;
};

// Flattens the rows into plain pairs so that whole lists can be compared at once, order included.
std::vector<std::pair<std::string, double>> byName(const BrokerList& list) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& row : list) out.emplace_back(row->brokerName(), row->fShares());
    return out;
}

std::vector<std::pair<int32_t, double>> bySeat(const BrokerList& list) {
    std::vector<std::pair<int32_t, double>> out;
    for (const auto& row : list) out.emplace_back(row->brokerNo(), row->fShares());
    return out;
}

using Names = std::vector<std::pair<std::string, double>>;
using Seats = std::vector<std::pair<int32_t, double>>;

// The pushes cover one case each: two seats of one broker, a broker on both sides, a seat without
// a name, no broker, no side, and a type that does not count.
TEST_F(CStockBrokerSumsTest, SumsByKind) {
    push(1, 1, 300);         // A buys
    push(2, 1, 200);         // A buys at another seat
    push(10, 1, 300);        // B buys
    push(1, -1, 200);        // A sells
    push(20, -1, 400);       // C sells
    push(29, 1, 50);         // a seat without a name
    push(0, 1, 999);         // no broker
    push(3, 0, 70);          // neither side
    push(10, 1, 1000, '*');  // not a charting trade

    // The value -1 cannot be a percentage, so it shows whether the call wrote a result.
    double precision = -1;
    const auto kind0 = sumsOf(0, &precision);
    ASSERT_TRUE(kind0);
    // Seats 1 and 2 both belong to A, so 300 + 200 = 500 puts it ahead of B. The nameless seat 29
    // has no row when grouping by name.
    EXPECT_EQ(byName(kind0->at("kBuyBroker")), (Names{{"A", 500}, {"B", 300}}));
    EXPECT_EQ(byName(kind0->at("kSellBroker")), (Names{{"C", 400}, {"A", 200}}));
    // Eight charting trades, seven with a broker number (a nameless seat and a tick on neither side count).
    EXPECT_DOUBLE_EQ(precision, 87.5);
    EXPECT_EQ(kind0->at("kBuyBroker")[0]->fAmount(), 5000);

    const auto kind1 = sumsOf(1);
    // Larger sums come first, and seats 1 and 10 with 300 each stay in the order they first
    // traded. Seat 29 is listed here because the number is the key.
    EXPECT_EQ(bySeat(kind1->at("kBuyBroker")), (Seats{{1, 300}, {10, 300}, {2, 200}, {29, 50}}));
    EXPECT_EQ(bySeat(kind1->at("kSellBroker")), (Seats{{20, 400}, {1, 200}}));
    EXPECT_EQ(kind1->at("kBuyBroker")[0]->brokerName(), "A");
    EXPECT_EQ(kind1->at("kBuyBroker")[3]->brokerName(), "");

    // Net: A 500 − 200 and B 300 buy; C 400 sells, A's net selling is −300.
    const auto kind2 = sumsOf(2);
    EXPECT_EQ(byName(kind2->at("kBuyBroker")), (Names{{"A", 300}, {"B", 300}}));
    EXPECT_EQ(byName(kind2->at("kSellBroker")), (Names{{"C", 400}}));

    const auto kind3 = sumsOf(3);
    // Netting is per seat now: seat 1 has 300 - 200 = 100 and falls behind seat 2, whose 200 are
    // untouched. Its net selling is -100, so it has no row on the sell side.
    EXPECT_EQ(bySeat(kind3->at("kBuyBroker")), (Seats{{10, 300}, {2, 200}, {1, 100}, {29, 50}}));
    EXPECT_EQ(bySeat(kind3->at("kSellBroker")), (Seats{{20, 400}}));

    // Grey market: only seat 12 has a name there, every other seat shows as its number.
    const auto kind5 = sumsOf(5);
    ASSERT_FALSE(kind5->at("kBuyBroker").empty());
    EXPECT_EQ(kind5->at("kBuyBroker")[3]->brokerName(), "0029");
    EXPECT_EQ(kind5->at("kBuyBroker")[0]->brokerName(), "0001");
    const auto kind4 = sumsOf(4);
    // Each seat without a grey-market name is named by its four-digit number. Seats 1 and 2 are
    // therefore no longer joined as A, and seat 29 now gets a row under a name.
    EXPECT_EQ(byName(kind4->at("kBuyBroker")),
              (Names{{"0001", 300}, {"0010", 300}, {"0002", 200}, {"0029", 50}}));

    precision = -1;
    EXPECT_FALSE(sumsOf(-1, &precision));
    EXPECT_EQ(precision, -1);
}

TEST_F(CStockBrokerSumsTest, AnEmptyDayGivesEmptyListsAndNoPrecision) {
    double precision = -1;
    // With no trades there is no count to divide by, so precision is left as it was, while both
    // keys are still present.
    const auto sums = sumsOf(2, &precision);
    ASSERT_TRUE(sums);
    EXPECT_TRUE(sums->at("kBuyBroker").empty());
    EXPECT_TRUE(sums->at("kSellBroker").empty());
    EXPECT_EQ(precision, -1);
}

TEST_F(CStockBrokerSumsTest, WithoutSellersTheNetListsAreEmpty) {
    push(1, 1, 300);
    push(10, 1, 100);
    // The buyers have nothing to set against their 300 and 100, yet they are not passed through as
    // net buyers: netting needs rows on both sides.
    for (const int16_t kind : {2, 3}) {
        const auto sums = sumsOf(kind);
        EXPECT_TRUE(sums->at("kBuyBroker").empty()) << kind;
        EXPECT_TRUE(sums->at("kSellBroker").empty()) << kind;
    }
}

// ---- the list operations ----

TEST(CStockBrokerSumsListTest, AddingFindsTheFirstRowOfTheKey) {
    BrokerList names;
    CStockBrokerSums::addTickToBroker("A", 100, 1000, names);
    CStockBrokerSums::addTickToBroker("B", 50, 500, names);
    CStockBrokerSums::addTickToBroker("A", 25, 250, names);
    EXPECT_EQ(byName(names), (Names{{"A", 125}, {"B", 50}}));
    EXPECT_EQ(names[0]->fAmount(), 1250);

    BrokerList seats;
    CStockBrokerSums::addTickSeatToBroker(7, std::string("A"), 10, 100, seats);
    // The seat alone is the key. A missing name still finds row 7, adds 5 to its 10 and leaves the
    // name "A" in place; a new row without a name gets an empty one.
    CStockBrokerSums::addTickSeatToBroker(7, std::nullopt, 5, 50, seats);
    CStockBrokerSums::addTickSeatToBroker(8, std::nullopt, 1, 10, seats);
    EXPECT_EQ(bySeat(seats), (Seats{{7, 15}, {8, 1}}));
    EXPECT_EQ(seats[0]->brokerName(), "A");
    EXPECT_EQ(seats[1]->brokerName(), "");
}

TEST(CStockBrokerSumsListTest, ElevenNetBuyersGiveTheFirstTenSortedByNet) {
    BrokerList buy;
    BrokerList sell;
    // Gross buyers from 1100 down to 100; each sold 10 × its rank, so the nets reorder.
    for (int rank = 0; rank < 11; ++rank) {
        const std::string name(1, static_cast<char>('A' + rank));
        CStockBrokerSums::addTickToBroker(name, 1100 - 100 * rank, 0, buy);
        // A nets 1100 - 1050 = 50, B 1000 - 10 = 990, and so on down to J with 200 - 90 = 110. A
        // is therefore the largest gross buyer but the smallest net buyer of the first ten.
        CStockBrokerSums::addTickToBroker(name, rank == 0 ? 1050 : 10 * rank, 0, sell);
    }
    const BrokerList net = CStockBrokerSums::SortBroker(buy, sell, 0);
    ASSERT_EQ(net.size(), 10u);
    // A nets 50 and falls to the end; K, the eleventh gross buyer, is never reached.
    EXPECT_EQ(net.front()->brokerName(), "B");
    EXPECT_EQ(net.back()->brokerName(), "A");
    for (const auto& row : net) EXPECT_NE(row->brokerName(), "K");
    // The lists that gave ten rows with 0 give none with 2, and an empty list on either side also
    // leaves nothing to net.
    EXPECT_TRUE(CStockBrokerSums::SortBroker(buy, sell, 2).empty());
    EXPECT_TRUE(CStockBrokerSums::SortBroker(buy, {}, 0).empty());
    EXPECT_TRUE(CStockBrokerSums::SortNavSeat({}, sell, 1).empty());
}

}  // namespace
}  // namespace kq
