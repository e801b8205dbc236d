#include <gtest/gtest.h>

#include "fixtures/BrokerFixtures.h"
#include "marketdata/messages/history/RDSBROKERSTRADESTATITEMResponse.h"
#include "marketdata/messages/history/RDSBROKERTRADEITEMResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayRequest.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZBrokersTradeStatRequest.h"
#include "marketdata/messages/history/VEZBrokersTradeStatResponse.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "support/TestSupport.h"

#include <cmath>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;
namespace broker = test::broker;

TEST(BrokerTradeTodayRequest, KindPicksTypesAndTheCodeFillsTheField) {
    const VEZBrokerTradeTodayRequest request(1, "1234");
    EXPECT_EQ(request.type(), 12112);
    EXPECT_EQ(request.responseType(), 12113);
    EXPECT_EQ(request.reqType(), 1);
    EXPECT_EQ(toHex(request.toData()), toHex(broker::tradeTodayRequestKind1()));

    struct Case {
        int16_t reqType;
        int16_t type;
        int16_t responseType;
    };
    for (const Case& c : {Case{0, 12108, 12109}, Case{2, 12116, 12117}, Case{3, -1, -1}, Case{-1, -1, -1}}) {
        SCOPED_TRACE(c.reqType);
        const VEZBrokerTradeTodayRequest kind(c.reqType, "1234");
        EXPECT_EQ(kind.type(), c.type);
        EXPECT_EQ(kind.responseType(), c.responseType);
        EXPECT_EQ(kind.toData().size(), 18u);
    }
    const VEZBrokerTradeTodayRequest plain;
    EXPECT_EQ(plain.type(), 12108);
    EXPECT_EQ(toHex(plain.toData()), toHex(fromHex("12 00 00 00 4c 2f" + broker::repeatHex("00", 12))));
}

TEST(BrokerTradeTodayRequest, CodeFieldKeepsWholeCharacters) {
    struct Case {
        const char* code;
        const char* field;
    };
    const Case cases[] = {
        {"中银国际", "d6 d0 d2 f8 b9 fa bc ca 00 00 00 00"},
        {"123456789012", "31 32 33 34 35 36 37 38 39 30 31 32"},
        {"1234567890123", "31 32 33 34 35 36 37 38 39 30 31 32"},
        {"12345678901中", "31 32 33 34 35 36 37 38 39 30 31 00"},
        {"\xff\xfe", "00 00 00 00 00 00 00 00 00 00 00 00"},  // not text at all: the field stays zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const Bytes frame = VEZBrokerTradeTodayRequest(0, c.code).toData();
        ASSERT_EQ(frame.size(), 18u);
        EXPECT_EQ(toHex(Bytes(frame.begin() + 6, frame.end())), toHex(fromHex(c.field)));
    }
}

TEST(BrokerTradeTodayReply, ShareRowsFillBuysOnly) {
    const auto reply = VEZBrokerTradeTodayResponse::objectWithData(broker::tradeTodayReply12117());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12117);
    EXPECT_EQ(reply->brokerCode(), "1234");
    EXPECT_FALSE(reply->sells());
    ASSERT_EQ(reply->buys().size(), 2u);
    EXPECT_EQ(reply->buys()[0]->ItemCode(), "E00700");
    EXPECT_EQ(reply->buys()[0]->fShare(), 200.0f);
    EXPECT_EQ(reply->buys()[1]->ItemCode(), "E00005");
    EXPECT_EQ(reply->buys()[1]->fShare(), 1000.0f);
    for (const auto& row : reply->buys()) {
        EXPECT_EQ(row->fTurnover(), 0.0f);
        EXPECT_EQ(row->fAverage(), 0.0f);
        EXPECT_EQ(row->fTurnoverRatio(), 0.0f);
        EXPECT_EQ(row->fPrvClose(), 0.0f);
    }
    EXPECT_EQ(reply->description(), "");

    Bytes shortFrame = broker::tradeTodayReply12117();
    shortFrame.pop_back();
    EXPECT_FALSE(VEZBrokerTradeTodayResponse::objectWithData(shortFrame));
}

TEST(BrokerTradeTodayReply, FullRowsFillBuysAndSells) {
    const auto reply = VEZBrokerTradeTodayResponse::objectWithData(broker::tradeTodayReply12109());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 12109);
    EXPECT_EQ(reply->brokerCode(), "中银国际");
    ASSERT_EQ(reply->buys().size(), 1u);
    ASSERT_TRUE(reply->sells());
    ASSERT_EQ(reply->sells()->size(), 2u);

    const auto& buy = *reply->buys()[0];
    EXPECT_EQ(buy.ItemCode(), "E00700");
    EXPECT_EQ(buy.fShare(), 200.0f);
    EXPECT_EQ(buy.fTurnover(), 1000.0f);
    EXPECT_EQ(buy.fAverage(), 5.0f);
    EXPECT_EQ(buy.fTurnoverRatio(), 0.5f);
    EXPECT_EQ(buy.fPrvClose(), 385.5f);

    const auto& sell = *(*reply->sells())[0];
    EXPECT_EQ(sell.ItemCode(), "E00005");
    EXPECT_EQ(sell.fShare(), 100.0f);
    EXPECT_EQ(sell.fTurnover(), 6025.0f);
    EXPECT_EQ(sell.fAverage(), 60.25f);
    EXPECT_EQ(sell.fTurnoverRatio(), 0.25f);
    EXPECT_EQ(sell.fPrvClose(), 60.25f);

    // Nothing traded: the average is kept as it comes.
    EXPECT_TRUE(std::isnan((*reply->sells())[1]->fAverage()));

    Bytes shortFrame = broker::tradeTodayReply12109();
    shortFrame.pop_back();
    EXPECT_FALSE(VEZBrokerTradeTodayResponse::objectWithData(shortFrame));
}

TEST(BrokerTradeTodayReply, CountsOfZeroOrLessAreEmptyLists) {
    const auto empty = VEZBrokerTradeTodayResponse::objectWithData(broker::tradeTodayReplyEmpty());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->brokerCode(), "1234");
    EXPECT_TRUE(empty->buys().empty());
    ASSERT_TRUE(empty->sells());
    EXPECT_TRUE(empty->sells()->empty());

    // A negative first count must not shrink what the second one needs.
    Bytes negative = broker::tradeTodayReplyEmpty();
    negative[18] = 0xff;
    negative[19] = 0xff;
    negative[20] = 0x01;
    EXPECT_FALSE(VEZBrokerTradeTodayResponse::objectWithData(negative));
    Bytes withRow = broker::tradeTodayReply12109();
    withRow[18] = 0xff;  // first count -255
    withRow[19] = 0xff;
    withRow[20] = 0x01;  // second count 1
    const auto reply = VEZBrokerTradeTodayResponse::objectWithData(withRow);
    ASSERT_TRUE(reply && reply->sells());
    EXPECT_TRUE(reply->buys().empty());
    ASSERT_EQ(reply->sells()->size(), 1u);
    EXPECT_EQ((*reply->sells())[0]->ItemCode(), "E00700");

    Bytes tooShort = broker::tradeTodayReplyEmpty();
    tooShort.pop_back();
    EXPECT_FALSE(VEZBrokerTradeTodayResponse::objectWithData(tooShort));
}

TEST(BrokerTradeTodayReply, UndecodableTextsAreAbsent) {
    Bytes frame = broker::tradeTodayReply12109();
    frame[6] = 0xff;   // broker code
    frame[22] = 0xff;  // code of the first row
    const auto reply = VEZBrokerTradeTodayResponse::objectWithData(frame);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->brokerCode());
    EXPECT_FALSE(reply->buys()[0]->ItemCode());
    EXPECT_EQ(reply->buys()[0]->fShare(), 200.0f);

    broker::FakeReferenceNames names;
    names.stocks["E00700"] = "腾讯控股";
    EXPECT_EQ(reply->buys()[0]->nameof(&names), "");
}

TEST(BrokerTradeTodayRow, NameIsLookedUpOnEveryRead) {
    const Bytes frame = broker::tradeTodayReply12109();
    const auto row = RDSBROKERTRADEITEMResponse::objectWithItem(ByteView(frame).subspan(22, 27));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameof(), "");  // nothing installed
    broker::InstalledNames installed(std::make_shared<broker::FakeReferenceNames>());
    EXPECT_EQ(row->nameof(), "");
    installed.names().stocks["E00700"] = "腾讯控股";
    EXPECT_EQ(row->nameof(), "腾讯控股");
    installed.names().stocks["E00700"] = "TENCENT";
    EXPECT_EQ(row->nameof(), "TENCENT");

    EXPECT_FALSE(RDSBROKERTRADEITEMResponse::objectWithItem(ByteView(frame).subspan(22, 26)));
    EXPECT_FALSE(RDSBROKERTRADEITEMResponse::objectWithSTOCKITEMREC(ByteView(frame).subspan(22, 14)));
    EXPECT_FALSE(RDSBROKERTRADEITEMResponse::objectWithItem({}));
}

TEST(BrokerTradeRecord, DescribesWithOrWithoutSeat) {
    VEZItemBrokerTradeRecord record;
    record.setBrokerName("中银国际");
    record.setFShares(12000);
    record.setFAmount(4626000.456);
    EXPECT_EQ(record.description(), "中银国际 12000.00 4626000.46");
    record.setBrokerNo(1234);
    EXPECT_EQ(record.description(), "中银国际 1234 12000.00 4626000.46");
}

TEST(BrokerTradeStatistics, RequestIsABareHeadWithItsTrueLength) {
    const VEZBrokersTradeStatRequest request;
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.responseType(), -1);
    EXPECT_EQ(toHex(request.toData()), "060000000100");
}

TEST(BrokerTradeStatistics, ReplyAndRow) {
    const auto reply = VEZBrokersTradeStatResponse::objectWithData(fromHex("06 00 00 00 01 00"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type(), 1);
    EXPECT_EQ(reply->description(), "");
    EXPECT_FALSE(VEZBrokersTradeStatResponse::objectWithData(fromHex("06 00 00 00 01")));

    const auto row = RDSBROKERSTRADESTATITEMResponse::objectWithData(broker::tradeStatRow());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->BrokerCode(), "ABC");
    EXPECT_EQ(row->fBuy(), 30.0f);
    EXPECT_EQ(row->fSell(), 10.0f);
    EXPECT_EQ(row->type(), 0);  // bytes 4 and 5 of the row
    Bytes shortRow = broker::tradeStatRow();
    shortRow.pop_back();
    EXPECT_FALSE(RDSBROKERSTRADESTATITEMResponse::objectWithData(shortRow));
}

}  // namespace
}  // namespace kq
