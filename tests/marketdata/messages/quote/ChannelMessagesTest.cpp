#include <gtest/gtest.h>

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSBROKERSLISTRequest.h"
#include "marketdata/messages/quote/RDSrequestRSSL10Request.h"
#include "marketdata/messages/quote/RDSrequestRSSL1Request.h"
#include "marketdata/messages/quote/RDSrequestRSSL5Request.h"
#include "marketdata/messages/quote/VEZGroupChannelRequest.h"
#include "support/TestSupport.h"

#include <string>

namespace {

using kq::RDSREQUEST_ITEM_CHANNELRequest;
using kq::test::fromHex;
using kq::test::toHex;

struct ChannelCase {
    const char* code;
    int8_t action;
    int16_t channel;
    int16_t type;
    const char* hex;
};

// Written from the three frame layouts: 11005 (22 bytes), 10005 (12 bytes), 10019 (7 bytes).
const ChannelCase kChannelCases[] = {
    {"E00700", 1, 0, 11005, "16000000 fd2a 453030373030 0000000000 01 00000000"},
    {"E00700", 1, 1, 11005, "16000000 fd2a 453030373030 0000000000 01 01000000"},
    {"E00700", 0, 2, 11005, "16000000 fd2a 453030373030 0000000000 00 02000000"},
    {"E00700", 1, 3, 11005, "16000000 fd2a 453030373030 0000000000 01 03000000"},
    {"E00700", 1, 4, 11005, "16000000 fd2a 453030373030 0000000000 01 04000000"},
    {"E00700", 1, 5, 11005, "16000000 fd2a 453030373030 0000000000 01 05000000"},
    {"E00700", 1, 6, 11005, "16000000 fd2a 453030373030 0000000000 01 06000000"},
    {"E00700", 0, 8, 11005, "16000000 fd2a 453030373030 0000000000 00 08000000"},
    {"N12345678901", 1, 8, 11005, "16000000 fd2a 4e313233343536373839 30 01 08000000"},
    {"", 1, 8, 11005, "16000000 fd2a 0000000000000000000000 01 08000000"},
    {"E00700", 1, -1, 11005, "16000000 fd2a 453030373030 0000000000 01 ffffffff"},
    {"E00700", 1, 7, 10005, "0c000000 1527 45 01 07000000"},
    {"A600000", 0, 7, 10005, "0c000000 1527 45 00 07000000"},
    {"", 1, 7, 10005, "0c000000 1527 45 01 07000000"},
    {"E00700", 1, 10019, 10019, "07000000 2327 01"},
    {"", 0, 10019, 10019, "07000000 2327 00"},
};

TEST(ChannelRequestTest, PacksEachChannelFormToItsBytes) {
    for (const ChannelCase& c : kChannelCases) {
        SCOPED_TRACE(std::string(c.code) + " channel " + std::to_string(c.channel));
        RDSREQUEST_ITEM_CHANNELRequest request(c.code, c.action, c.channel);
        EXPECT_EQ(request.type(), c.type);
        EXPECT_EQ(request.responseType(), -1);  // no reply follows
        EXPECT_EQ(toHex(request.toData()), toHex(fromHex(c.hex)));
    }
}

TEST(ChannelRequestTest, DefaultRequestIsAnItemChannelWithNoChannel) {
    RDSREQUEST_ITEM_CHANNELRequest request;
    EXPECT_EQ(request.type(), 11005);
    EXPECT_EQ(request.itemcode(), "");
    EXPECT_EQ(request.actionType(), 0);
    EXPECT_EQ(request.channelType(), -1);
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex("16000000 fd2a 0000000000000000000000 00 ffffffff")));
}

TEST(ChannelRequestTest, ChannelSetLaterChoosesTheFormButKeepsTheFirstType) {
    RDSREQUEST_ITEM_CHANNELRequest market;
    market.setItemcode("E00700");
    market.setActionType(1);
    market.setChannelType(7);
    EXPECT_EQ(toHex(market.toData()), toHex(fromHex("0c000000 fd2a 45 01 07000000")));

    RDSREQUEST_ITEM_CHANNELRequest news;
    news.setActionType(1);
    news.setChannelType(10019);
    EXPECT_EQ(toHex(news.toData()), toHex(fromHex("07000000 fd2a 01")));

    RDSREQUEST_ITEM_CHANNELRequest level10;
    level10.setItemcode("E00005");
    level10.setActionType(1);
    level10.setChannelType(8);
    EXPECT_EQ(toHex(level10.toData()), toHex(fromHex("16000000 fd2a 453030303035 0000000000 01 08000000")));
}

TEST(ChannelRequestTest, DescribesCodeChannelAndAction) {
    const RDSREQUEST_ITEM_CHANNELRequest close("E00700", 0, 8);
    EXPECT_EQ(close.description(), "stockCode:E00700 reqType:10档报价 acctionType:关闭");
    const RDSREQUEST_ITEM_CHANNELRequest open("E00005", 1, 6);
    EXPECT_EQ(open.description(), "stockCode:E00005 reqType:0档报价 acctionType:打开");

    const struct {
        int16_t channel;
        const char* text;
    } texts[] = {{0, "5档报价"},   {1, "1档报价"},     {2, "经纪队列"},     {3, "5档报价扩展"},
                 {4, "1档报价扩展"}, {5, "unknown"},  {6, "0档报价"},     {7, "unknown"},
                 {8, "10档报价"},  {10019, "unknown"}, {-1, "unknown"}, {42, "unknown"}};
    for (const auto& t : texts) {
        EXPECT_EQ(RDSREQUEST_ITEM_CHANNELRequest("E00700", 1, t.channel).reqType(), t.text) << t.channel;
    }
}

TEST(GroupChannelRequestTest, PacksTheMarketLetterAndAction) {
    kq::VEZGroupChannelRequest request;
    EXPECT_EQ(request.type(), 10005);
    EXPECT_EQ(request.action(), 0);
    EXPECT_EQ(request.channelType(), 0);
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex("0c000000 1527 00 00 00000000")));

    request.setGroupCode("E");
    request.setAction(1);
    request.setChannelType(8);  // not packed
    EXPECT_EQ(toHex(request.toData()), toHex(fromHex("0c000000 1527 45 01 00000000")));
}

template <class T>
void expectParameterObject() {
    T request;
    EXPECT_EQ(request.type(), -1);
    EXPECT_EQ(request.responseType(), -1);
    EXPECT_TRUE(request.toData().empty());
    request.setItemCode("E00700");
    EXPECT_EQ(request.itemCode(), "E00700");
}

TEST(ChannelParameterObjectsTest, CarryOnlyTheCode) {
    expectParameterObject<kq::RDSrequestRSSL1Request>();
    expectParameterObject<kq::RDSrequestRSSL5Request>();
    expectParameterObject<kq::RDSrequestRSSL10Request>();
    expectParameterObject<kq::RDSrequestRSSBROKERSLISTRequest>();
}

}  // namespace
