#include <gtest/gtest.h>

#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"
#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Request.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMRequest.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "fixtures/MoneyFlowFixtures.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <array>
#include <memory>
#include <string>

namespace {

using kq::KQProtocolParser;
using kq::MONEYFLOW_ITEM_HISTORYObject;
using kq::RDSMONEYFLOW_ITEM_HISTORYResponse;
using kq::VEZ_MF_QueryMarketOL_Ext_Request;
using kq::VEZ_MF_QueryMarketOL_Ext_Response;
using kq::VEZ_QueryMarketMF_SUMRequest;
using kq::VEZ_QueryMarketMF_SUMResponse;
using kq::VEZResponseClass;
using kq::test::fromHex;
using kq::test::toHex;
using kq::test::moneyflow::cat;
using kq::test::moneyflow::Frame;
using kq::test::moneyflow::kCodeE00001;
using kq::test::moneyflow::kItemHistory;
using kq::test::moneyflow::kMarketOL0;
using kq::test::moneyflow::kMarketOL2;
using kq::test::moneyflow::kMarketSum;
using kq::test::moneyflow::kRow1;
using kq::test::moneyflow::prefix;
using kq::test::moneyflow::zeros;

// TradeTime, inflow1..4, outflow1..4 of a row, as the fixtures write them.
struct RowValues {
    uint16_t tradeTime;
    std::array<float, 8> flows;
};
constexpr RowValues kValues1{600, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr RowValues kValues2{601, {0.5f, 0.25f, 10, 100, -1, 12, 16, 20}};
constexpr RowValues kValues3{0, {9, 10, 12, 16, 1, 2, 3, 4}};

template <class Row>
void expectRow(const Row& row, const RowValues& values) {
    EXPECT_EQ(row.TradeTime(), values.tradeTime);
    EXPECT_EQ(row.inflow1(), values.flows[0]);
    EXPECT_EQ(row.inflow2(), values.flows[1]);
    EXPECT_EQ(row.inflow3(), values.flows[2]);
    EXPECT_EQ(row.inflow4(), values.flows[3]);
    EXPECT_EQ(row.outflow1(), values.flows[4]);
    EXPECT_EQ(row.outflow2(), values.flows[5]);
    EXPECT_EQ(row.outflow3(), values.flows[6]);
    EXPECT_EQ(row.outflow4(), values.flows[7]);
}

TEST(MoneyFlowTest, RequestsPackTheCodeField) {
    const auto series = VEZ_MF_QueryMarketOL_Ext_Request::requestWithStockCode("E00001");
    EXPECT_EQ(series->type(), 12029);
    EXPECT_EQ(series->responseType(), 12030);
    EXPECT_EQ(toHex(series->toData()), toHex(cat({"11000000", "fd2e", "453030303031" + zeros(5)})));

    const auto summary = VEZ_QueryMarketMF_SUMRequest::requestWithStockCode("E00001");
    EXPECT_EQ(summary->type(), 12031);
    EXPECT_EQ(summary->responseType(), 12032);
    EXPECT_EQ(toHex(summary->toData()), toHex(cat({"11000000", "ff2e", "453030303031" + zeros(5)})));
}

TEST(MoneyFlowTest, RequestCodesAreCutOrZeroFilled) {
    VEZ_MF_QueryMarketOL_Ext_Request series;
    series.setItemCode("E0123456789AB");
    EXPECT_EQ(toHex(series.toData()), toHex(cat({"11000000", "fd2e", "4530313233343536373839"})));
    VEZ_QueryMarketMF_SUMRequest summary;
    EXPECT_EQ(toHex(summary.toData()), toHex(cat({"11000000", "ff2e", zeros(11)})));
}

TEST(MoneyFlowTest, RowFromItsThirtyFourBytes) {
    const Frame row = fromHex(kRow1);
    const auto object = MONEYFLOW_ITEM_HISTORYObject::objectWithData(row);
    ASSERT_TRUE(object);
    expectRow(*object, kValues1);
    EXPECT_FALSE(MONEYFLOW_ITEM_HISTORYObject::objectWithData(prefix(row, 33)));
    expectRow(MONEYFLOW_ITEM_HISTORYObject(), RowValues{0, {}});
}

TEST(MoneyFlowTest, IntradaySeriesKeepsItsRowsInOrder) {
    const auto reply = VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(kMarketOL2);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12030);
    EXPECT_EQ(reply->itemCode(), "E00001");
    ASSERT_EQ(reply->moneyflows().size(), 2u);
    expectRow(*reply->moneyflows()[0], kValues1);
    expectRow(*reply->moneyflows()[1], kValues2);
}

TEST(MoneyFlowTest, IntradaySeriesCases) {
    const Frame negative = cat({"13000000", "fe2e", kCodeE00001, "feff"});
    const Frame badCode = cat({"13000000", "fe2e", "ff" + zeros(10), "0000"});
    const struct {
        const char* name;
        Frame frame;
        bool parsed;
        size_t rows;
    } cases[] = {
        {"two rows", kMarketOL2, true, 2},
        {"one byte short", prefix(kMarketOL2, 86), false, 0},
        {"no rows", kMarketOL0, true, 0},
        {"negative count", negative, true, 0},
        {"no count field", prefix(kMarketOL0, 18), false, 0},
        {"empty", {}, false, 0},
        {"code not UTF-8", badCode, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(c.frame);
        ASSERT_EQ(reply != nullptr, c.parsed);
        if (reply) {
            EXPECT_EQ(reply->moneyflows().size(), c.rows);
        }
    }
    EXPECT_FALSE(VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(badCode)->itemCode());
}

TEST(MoneyFlowTest, SummaryHoldsTheRowItself) {
    const auto reply = VEZ_QueryMarketMF_SUMResponse::objectWithData(kMarketSum);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12032);
    EXPECT_EQ(reply->itemCode(), "E00001");
    expectRow(*reply, kValues1);

    EXPECT_FALSE(VEZ_QueryMarketMF_SUMResponse::objectWithData(prefix(kMarketSum, 50)));
    EXPECT_FALSE(VEZ_QueryMarketMF_SUMResponse::objectWithData({}));
    Frame longer = kMarketSum;
    longer.resize(80, 0xee);
    const auto fromLonger = VEZ_QueryMarketMF_SUMResponse::objectWithData(longer);
    ASSERT_TRUE(fromLonger);
    expectRow(*fromLonger, kValues1);
}

TEST(MoneyFlowTest, ItemHistoryHoldsThreePeriods) {
    const auto reply = RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(kItemHistory);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12130);
    EXPECT_EQ(reply->itemCode(), "E00700");
    ASSERT_EQ(reply->moneyflows().size(), 3u);
    expectRow(*reply->moneyflows()[0], kValues1);
    expectRow(*reply->moneyflows()[1], kValues2);
    expectRow(*reply->moneyflows()[2], kValues3);
}

TEST(MoneyFlowTest, ItemHistoryCases) {
    Frame foreign = kItemHistory;
    foreign[4] = 0x63;  // 12131
    Frame longer = kItemHistory;
    longer.resize(200, 0x5a);
    Frame fullCode = kItemHistory;
    for (size_t i = 6; i < 17; ++i) {
        fullCode[i] = 'A';
    }

    EXPECT_FALSE(RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(foreign));
    EXPECT_FALSE(RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(prefix(kItemHistory, 118)));
    EXPECT_FALSE(RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(prefix(kItemHistory, 5)));
    EXPECT_FALSE(RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData({}));

    const auto fromLonger = RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(longer);
    ASSERT_TRUE(fromLonger);
    EXPECT_EQ(fromLonger->itemCode(), "E00700");
    ASSERT_EQ(fromLonger->moneyflows().size(), 3u);
    expectRow(*fromLonger->moneyflows()[2], kValues3);

    const auto fromFullCode = RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(fullCode);
    ASSERT_TRUE(fromFullCode);
    EXPECT_EQ(fromFullCode->itemCode(), std::string(11, 'A'));
    expectRow(*fromFullCode->moneyflows()[0], kValues1);
}

TEST(MoneyFlowTest, ParserRoutesTheReplies) {
    KQProtocolParser::Tables tables;
    tables.direct[12030] = VEZResponseClass::of<VEZ_MF_QueryMarketOL_Ext_Response>();
    tables.direct[12032] = VEZResponseClass::of<VEZ_QueryMarketMF_SUMResponse>();
    tables.direct[12130] = VEZResponseClass::of<RDSMONEYFLOW_ITEM_HISTORYResponse>();
    KQProtocolParser parser(tables);

    const auto series =
        std::dynamic_pointer_cast<VEZ_MF_QueryMarketOL_Ext_Response>(parser.parseData(kMarketOL2));
    ASSERT_TRUE(series);
    EXPECT_EQ(series->moneyflows().size(), 2u);
    const auto summary =
        std::dynamic_pointer_cast<VEZ_QueryMarketMF_SUMResponse>(parser.parseData(kMarketSum));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->TradeTime(), 600);
    const auto history =
        std::dynamic_pointer_cast<RDSMONEYFLOW_ITEM_HISTORYResponse>(parser.parseData(kItemHistory));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->moneyflows().size(), 3u);
}

}  // namespace
