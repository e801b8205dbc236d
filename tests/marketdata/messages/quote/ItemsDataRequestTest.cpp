#include "fixtures/ItemsDataFixtures.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kq::RDSREQUESTITEMSDATAHEADRequest;
using kq::test::fromHex;
using kq::test::toHex;
namespace items = kq::test::itemsdata;

TEST(ItemsDataRequestTest, InitialisesLikeEveryRequestWithItsOwnType) {
    RDSREQUESTITEMSDATAHEADRequest request(17);
    EXPECT_EQ(request.type(), 10006);
    EXPECT_EQ(request.dataType(), 17);
    EXPECT_TRUE(request.itemcodes().empty());
    EXPECT_EQ(request.lang(), 1);
    EXPECT_DOUBLE_EQ(request.timeOut(), 3.0);
    EXPECT_EQ(request.sessionID(), kq::VEZBaseRequest::defaultSessionID());
}

TEST(ItemsDataRequestTest, DataTypePicksTheReplyType) {
    struct Case {
        int32_t dataType;
        int16_t responseType;
    };
    const Case cases[] = {{4, 11018},
                          {5, 11018},
                          {8, 11024},
                          {9, 11025},
                          {10, 12014},
                          {11, 11037},
                          {15, 11042},
                          {17, 11047},
                          {18, 11048},
                          {19, 11049},
                          {20, 11060},
                          {21, 12130},
                          {26, 10095},
                          {30, 11074},
                          // outside the table: the base's -1 stays
                          {7, -1},
                          {0, -1},
                          {-4, -1},
                          {31, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataType);
        EXPECT_EQ(RDSREQUESTITEMSDATAHEADRequest(c.dataType).responseType(), c.responseType);
    }
}

TEST(ItemsDataRequestTest, UnknownDataTypeLeavesTheReplyTypeAlone) {
    RDSREQUESTITEMSDATAHEADRequest request(11);
    request.setResponseTypeByRequest(7);
    EXPECT_EQ(request.responseType(), 11037);
    request.setResponseTypeByRequest(19);
    EXPECT_EQ(request.responseType(), 11049);
}

TEST(ItemsDataRequestTest, BidAndAskBrokerListsShareTheOperationKey) {
    EXPECT_EQ(RDSREQUESTITEMSDATAHEADRequest(4).operationKey(),
              RDSREQUESTITEMSDATAHEADRequest(5).operationKey());
    EXPECT_NE(RDSREQUESTITEMSDATAHEADRequest(4).operationKey(),
              RDSREQUESTITEMSDATAHEADRequest(17).operationKey());
}

TEST(ItemsDataRequestTest, PacksCodesAndTheTaiwanEnvelope) {
    struct Case {
        const char* name;
        int32_t dataType;
        std::vector<std::string> codes;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"one code", 17, {"E00700"}, items::zqxxRequestOneCode()},
        {"Taiwan code first", 11, {"W2330", "E00700"}, items::l10RequestTaiwanFirst()},
        {"Taiwan code second", 11, {"E00700", "W2330"}, items::l10RequestTaiwanSecond()},
        {"no code", 30, {}, items::posRequestEmpty()},
        // A code is cut after its ninth byte; bytes 9 and 10 of an entry stay zero.
        {"ten characters",
         11,
         {"ABCDEFGHIJ"},
         fromHex("19000000 1627 0b000000 01000000 414243444546474849 0000")},
        {"nine characters",
         11,
         {"ABCDEFGHI"},
         fromHex("19000000 1627 0b000000 01000000 414243444546474849 0000")},
        {"empty code", 9, {""}, fromHex("19000000 1627 09000000 01000000 0000000000000000000000")},
        // Only a code beginning with "W" is Taiwan's; a lower-case "w" is not.
        {"lower-case w", 8, {"w1"}, fromHex("19000000 1627 08000000 01000000 7731 000000000000000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RDSREQUESTITEMSDATAHEADRequest request(c.dataType);
        request.setItemcodes(c.codes);
        EXPECT_EQ(toHex(request.toData()), toHex(c.expected));
    }
}

TEST(ItemsDataRequestTest, PacksTheCodesAsTheyStandWhenPacked) {
    RDSREQUESTITEMSDATAHEADRequest request(11);
    request.itemcodes().push_back("W2330");
    request.itemcodes().push_back("E00700");
    const auto enveloped = request.toData();
    request.itemcodes().erase(request.itemcodes().begin());
    request.itemcodes().push_back("W2330");
    EXPECT_EQ(toHex(enveloped), toHex(items::l10RequestTaiwanFirst()));
    EXPECT_EQ(toHex(request.toData()), toHex(items::l10RequestTaiwanSecond()));
}

TEST(ItemsDataRequestTest, MakeBuildsTheOneCodeRequestOfTheShortcuts) {
    const auto request = RDSREQUESTITEMSDATAHEADRequest::make(17, "E00700");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->type(), 10006);
    EXPECT_EQ(request->responseType(), 11047);
    EXPECT_EQ(request->itemcodes(), std::vector<std::string>{"E00700"});
    EXPECT_EQ(toHex(request->toData()), toHex(items::zqxxRequestOneCode()));
}

TEST(ItemsDataRequestTest, KeepsTheSenderWeakly) {
    auto sender = std::make_shared<int>(1);
    RDSREQUESTITEMSDATAHEADRequest request(sender, 11);
    EXPECT_EQ(request.sender().lock(), sender);
    EXPECT_EQ(request.operationKey(),
              "11037_" + std::to_string(kq::VEZBaseRequest::senderHash(sender.get())));
    sender.reset();
    EXPECT_TRUE(request.sender().expired());
}

}  // namespace
