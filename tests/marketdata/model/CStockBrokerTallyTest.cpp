#include <gtest/gtest.h>

#include "fixturewriters/Bn2FileWriter.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/CStockBrokerTallies.h"
#include "marketdata/model/CStockBrokerTally.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/CBnFile.h"
#include "support/TestSupport.h"

#include <spdlog/fmt/fmt.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

constexpr const char* kTallyCode = "E00700";
constexpr int16_t kAllKinds = 8;

// Seats 1 to 3 are broker `first`, 10 is "B", 20 is "C"; on the grey market only 12 has a name.
void loadTallyNames(CBnFile& names, std::string_view first) {
    static test::TempDir folder;
    fixtures::Bn2FileWriter writer;
    writer.ranges = {{1, 3, 0}, {10, 10, 1}, {20, 20, 2}};
    const auto ascii = [](std::string_view text) { return fixtures::FixtureData(text.begin(), text.end()); };
    writer.names = {{ascii(first), ascii(first), ascii(first)},
                    {ascii("B"), ascii("B"), ascii("B")},
                    {ascii("C"), ascii("C"), ascii("C")}};
    const auto bytes = writer.bytes();
    std::ofstream(folder / "HKSTOCK.BN2", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(folder / "HKBN3.CSV", std::ios::binary) << "12,x,y,GREY\r\n";
    ASSERT_TRUE(names.initBrkNameWithPaths(folder / "HKSTOCK.BN2", folder / "HKBN3.CSV"));
}

// Every row of every list of every kind, with the accuracy, as text: two answers are the same to the bit.
std::string allSums(
    const std::function<std::optional<CStockBrokerSums::BrokerSums>(int16_t, double*)>& sums) {
    std::string out;
    for (int16_t kind = 0; kind < kAllKinds; ++kind) {
        double precision = -1;
        const auto lists = sums(kind, &precision);
        out += fmt::format("kind {} accuracy {:a}\n", kind, precision);
        for (const auto& [side, rows] : *lists) {
            for (const auto& row : rows) {
                out += fmt::format("  {} {} {} {:a} {:a}\n", side, row->brokerName(), row->brokerNo(),
                                   row->fShares(), row->fAmount());
            }
        }
    }
    return out;
}

class CStockBrokerTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_names.setJianPinQueue(nullptr);
        loadTallyNames(m_names, "A");
        m_stock->baseInfo()->setItemcode(std::string(kTallyCode));
    }

    std::shared_ptr<ItemTradeTick> tick(int32_t id, int32_t seat, int16_t inOut, double shares) const {
        auto made = std::make_shared<ItemTradeTick>();
        made->setTickId(id);
        made->setItemCode(std::string(kTallyCode));
        made->setTime(93000);
        made->setType(' ');
        made->setWBrokerNo(seat);
        made->setInOutFlag(inOut);
        made->setShares(shares);
        made->setTurnover(shares * 10.1);
        return made;
    }
    // Ticks `from` to `to`: seats and sides in turn, with shares that make sums inexact in binary.
    void push(int32_t from, int32_t to) {
        for (int32_t id = from; id <= to; ++id) {
            const int32_t seats[] = {1, 2, 10, 20, 29, 12, 0, 3};
            const int16_t sides[] = {1, -1, 1, 0, -1};
            ASSERT_EQ(m_stock->appendTickData(tick(id, seats[id % 8], sides[id % 5], 100 + id * 0.37)), 1)
                << id;
        }
    }

    // How many ticks the tally kept of its last sums by broker name.
    size_t reuseByName() {
        m_tally.getAllBroker(*m_stock, m_names, 0);
        return m_tally.reusedTicks();
    }
    // The tally's reuse, and its answers of every kind against sums made afresh.
    void expectSameAsAfresh(size_t reused, const char* step) {
        EXPECT_EQ(reuseByName(), reused) << step;
        const std::string fresh = allSums([&](int16_t kind, double* p) {
            return CStockBrokerSums::getAllBroker(*m_stock, m_names, kind, p);
        });
        const std::string kept = allSums(
            [&](int16_t kind, double* p) { return m_tally.getAllBroker(*m_stock, m_names, kind, p); });
        EXPECT_EQ(kept, fresh) << step;
    }

    std::shared_ptr<CStock> m_stock = CStock::create();
    CBnFile m_names;
    CStockBrokerTally m_tally;
};

TEST_F(CStockBrokerTallyTest, NewTicksAddToTheSumsAndAnyOtherChangeSumsAfresh) {
    push(1, 40);
    expectSameAsAfresh(0, "first");
    EXPECT_EQ(reuseByName(), 40u) << "nothing new";

    // Pushes: the forty summed stand.
    push(41, 45);
    EXPECT_EQ(reuseByName(), 40u);
    push(46, 50);
    expectSameAsAfresh(45, "pushed");

    // A gap: 53 is held back behind the pool and counted; 51 and 52 then come before it, so the day's list no
    // longer continues the one summed.
    m_stock->appendTickData(tick(53, 10, 1, 999));
    ASSERT_EQ(m_stock->getTickData().size(), 51u);
    expectSameAsAfresh(50, "held back");
    push(51, 52);
    expectSameAsAfresh(0, "gap filled");

    // The server's day starts elsewhere: the pool is replaced.
    CStock::TickList day;
    for (int32_t id = 200; id < 230; ++id)
        day.push_back(tick(id, 20, id % 2 == 0 ? 1 : -1, id));
    const CStock::TickVerifyIDs verify{0, 200, 229, 30};
    ASSERT_EQ(m_stock->updateTickData(day, &verify), 1);
    expectSameAsAfresh(0, "replaced");

    // The broker-number file loaded again names seats 1 to 3 otherwise.
    push(230, 232);
    loadTallyNames(m_names, "Z");
    expectSameAsAfresh(0, "renamed");
}

TEST_F(CStockBrokerTallyTest, RowsHandedOutStayAsTheyWere) {
    push(1, 16);
    const auto before = m_tally.getAllBroker(*m_stock, m_names, 0);
    const double shares = before->at(std::string(CStockBrokerSums::kBuyBroker)).front()->fShares();
    push(17, 400);
    const auto after = m_tally.getAllBroker(*m_stock, m_names, 0);
    EXPECT_EQ(before->at(std::string(CStockBrokerSums::kBuyBroker)).front()->fShares(), shares);
    EXPECT_GT(after->at(std::string(CStockBrokerSums::kBuyBroker)).front()->fShares(), shares);
}

TEST_F(CStockBrokerTallyTest, TheCacheKeepsTheTallyOfEachStockAskedForLast) {
    CStockBrokerTallies tallies;
    push(1, 20);
    std::vector<std::shared_ptr<CStock>> others;
    for (size_t i = 0; i < CStockBrokerTallies::kKeptStocks + 2; ++i) {
        others.push_back(CStock::create());
        EXPECT_TRUE(tallies.getAllBroker(others.back(), m_names, 2));
    }
    EXPECT_FALSE(tallies.getAllBroker(nullptr, m_names, 2));
    const std::string fresh = allSums(
        [&](int16_t kind, double* p) { return CStockBrokerSums::getAllBroker(*m_stock, m_names, kind, p); });
    EXPECT_EQ(
        allSums([&](int16_t kind, double* p) { return tallies.getAllBroker(m_stock, m_names, kind, p); }),
        fresh);
    push(21, 30);
    EXPECT_EQ(
        allSums([&](int16_t kind, double* p) { return tallies.getAllBroker(m_stock, m_names, kind, p); }),
        allSums([&](int16_t kind, double* p) {
            return CStockBrokerSums::getAllBroker(*m_stock, m_names, kind, p);
        }));
    EXPECT_EQ(tallies.keptCount(), CStockBrokerTallies::kKeptStocks);
    // Stocks gone from their market take their tallies with them.
    others.clear();
    EXPECT_TRUE(tallies.getAllBroker(m_stock, m_names, 2));
    EXPECT_EQ(tallies.keptCount(), 1u);
}

}  // namespace
}  // namespace kq
