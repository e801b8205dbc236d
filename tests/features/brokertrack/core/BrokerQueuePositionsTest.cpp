/*
 * Checks how a seat's broker records become a buy and a sell list grouped by level, and how those
 * lists are laid out in columns. Replies are filled through setters, so no server or frame parsing
 * takes part. The list building and the layout arithmetic are static and take all they need as
 * arguments; only the test of whose reply is accepted depends on state, the seat last chosen.
 */
#include "features/brokertrack/core/BrokerQueuePositions.h"
#include "marketdata/messages/history/BrokerRec.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

std::shared_ptr<BrokerRec> rec(const std::string& code, bool ask, int16_t grade) {
    auto out = std::make_shared<BrokerRec>();
    out->setItemCode(code);
    out->setIsAsk(ask ? 1 : 0);
    out->setGrade(grade);
    out->setPrice(1.5f);
    return out;
}

// "E…: level" of an entry, "[n]" of a marker.
std::vector<std::string> shape(const std::vector<brokerageModel>& list) {
    std::vector<std::string> out;
    for (const auto& row : list) {
        // An entry without a code shows as "?", so it stands out in a failed comparison.
        out.push_back(row.isGrade ? "[" + std::to_string(row.grade) + "]" : row.itemCode.value_or("?"));
    }
    return out;
}

TEST(BrokerQueuePositionsTest, EntriesGroupByLevelEachClosedByItsMarker) {
    VEZQueryBrokerSearchResponse reply;
    reply.setBrokerNo(1234);
    // The records come out of level order. The buy list sorts by level but keeps arrival order
    // within one: E00000 before E00007 at level 0, E00002 before E00020 at level 2.
    reply.setBrokerRecs({rec("E00002", false, 2), rec("E00000", false, 0), rec("E00001", false, 1),
                         rec("E00020", false, 2), rec("E00003", true, 3), rec("E00007", false, 0)});
    const auto lists =
        BrokerQueuePositions::build(reply, [](const std::string& code) -> std::optional<std::string> {
            if (code == "E00000") return std::string("零");
            return std::nullopt;
        });
    EXPECT_EQ(shape(lists.buy), (std::vector<std::string>{"E00000", "E00007", "[0]", "E00001", "[1]",
                                                          "E00002", "E00020", "[2]"}));
    EXPECT_EQ(shape(lists.sell), (std::vector<std::string>{"E00003", "[3]"}));
    // The counts leave markers out: the buy list has 8 elements, 5 entries and 3 markers.
    EXPECT_EQ(lists.buyInt, 5);
    EXPECT_EQ(lists.sellInt, 1);
    EXPECT_EQ(lists.buy[0].itemName, "零");
    EXPECT_FALSE(lists.buy[1].itemName);
    // Level 0 has a marker but no text for it. The sign gives the side, minus for buy and plus for
    // sell, and an ordinary entry has no marker text.
    EXPECT_EQ(BrokerQueuePositions::markerText(lists.buy[2]), "");
    EXPECT_EQ(BrokerQueuePositions::markerText(lists.buy[7]), "-2");
    EXPECT_EQ(BrokerQueuePositions::markerText(lists.sell[1]), "+3");
    EXPECT_EQ(BrokerQueuePositions::markerText(lists.sell[0]), "");
}

TEST(BrokerQueuePositionsTest, OtherSeatsAndRecordsPastTwoHundredAreLeftOut) {
    BrokerQueuePositions positions;
    VEZQueryBrokerSearchResponse reply;
    reply.setBrokerNo(1234);
    EXPECT_FALSE(positions.takesReply(reply)) << "no seat chosen";
    // The result tells whether the seat changed, so choosing the current one again gives false.
    EXPECT_TRUE(positions.chooseSeat(4321));
    EXPECT_FALSE(positions.takesReply(reply));
    EXPECT_FALSE(positions.chooseSeat(4321)) << "the current seat again";
    EXPECT_TRUE(positions.chooseSeat(1234));
    EXPECT_TRUE(positions.takesReply(reply));

    VEZQueryBrokerSearchResponse::Records records;
    for (int i = 0; i < 250; ++i)
        records.push_back(rec("E00700", i % 2 == 0, static_cast<int16_t>(i % 7)));
    records.push_back(nullptr);
    reply.setBrokerRecs(records);
    const auto lists = BrokerQueuePositions::build(reply, nullptr);
    // The cap covers both sides together, not 200 for each. A null name lookup is accepted.
    EXPECT_EQ(lists.buyInt + lists.sellInt, static_cast<int32_t>(BrokerQueuePositions::kMaxRecords));
}

TEST(BrokerQueuePositionsTest, TheLineCountIsNeverNegative) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The heights fit one 30-high strip set aside and 30 for each line: (359 - 30) / 30 is 10.97,
    // cut to 10. NaN gives 0, and a huge height stops at INT32_MAX.
    const std::vector<std::pair<double, int32_t>> cases = {
        {330, 10}, {359, 10}, {60, 1},   {59, 0},  {30, 0},
        {29, 0},   {0, 0},    {-100, 0}, {nan, 0}, {1e300, INT32_MAX},
    };
    for (const auto& [height, lines] : cases) {
        EXPECT_EQ(BrokerQueuePositions::lineCount(height), lines) << height;
    }
}

TEST(BrokerQueuePositionsTest, EntriesFlowDownColumnsOfTheLineCount) {
    EXPECT_EQ(BrokerQueuePositions::columnsNeeded(25, 10), 3u);
    EXPECT_EQ(BrokerQueuePositions::columnsNeeded(4, 10), 1u);
    EXPECT_EQ(BrokerQueuePositions::columnsNeeded(0, 10), 1u);
    EXPECT_EQ(BrokerQueuePositions::columnsNeeded(25, 0), 1u);
    EXPECT_EQ(BrokerQueuePositions::rowCount(25, 10), 10u);
    EXPECT_EQ(BrokerQueuePositions::rowCount(4, 10), 4u);
    EXPECT_EQ(BrokerQueuePositions::rowCount(25, 0), 0u);
    EXPECT_EQ(BrokerQueuePositions::listIndex(2, 4, 10, 25), 24u);
    EXPECT_EQ(BrokerQueuePositions::listIndex(2, 5, 10, 25), std::nullopt) << "a filler";
    EXPECT_EQ(BrokerQueuePositions::listIndex(0, 10, 10, 25), std::nullopt);
    EXPECT_EQ(BrokerQueuePositions::listIndex(0, 0, 0, 25), std::nullopt);
}

}  // namespace
}  // namespace kq
