/*
 * Runs frames from the props fixtures through a KQProtocolParser and checks that each becomes the
 * right reply class with its contents read. propsTables() supplies the mapping from message type
 * to class, and isA() turns a check on a concrete class into one on the base pointer that
 * parseData() returns. Frames that a reader refuses must come back as null.
 */
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"

#include "fixtures/PropsFixtures.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

// The entries these replies take in the connection's table.
KQProtocolParser::Tables propsTables() {
    // Several types may lead to one class: the after-hours class takes both its reply and its
    // push, and RESPONSEIndexDataExt takes four types. The object keeps the type it arrived with,
    // which the routing test compares.
    KQProtocolParser::Tables tables;
    tables.direct = {
        {10049, VEZResponseClass::of<VEZ_NightTrade_Status_Response>()},
        {10095, VEZResponseClass::of<VEZ_SnapshotAfterHourTradeInfoResponse>()},
        {11073, VEZResponseClass::of<VEZ_SnapshotAfterHourTradeInfoResponse>()},
        {11033, VEZResponseClass::of<VEZ_ITEM_PROPS_Response>()},
        {13002, VEZResponseClass::of<RESPONSEIndexDataExt>()},
        {13003, VEZResponseClass::of<RESPONSEIndexDataExt>()},
        {13005, VEZResponseClass::of<RESPONSEIndexDataExt>()},
        {13006, VEZResponseClass::of<RESPONSEIndexDataExt>()},
        {18008, VEZResponseClass::of<VEZ_WarrantSearch_Response>()},
    };
    return tables;
}

// The cast result is tested before the check runs, so a reply of another class gives false and is
// never dereferenced. T is written out by the caller because it cannot be deduced from a generic
// lambda.
template <class T>
std::function<bool(const std::shared_ptr<VEZBaseResponse>&)> isA(std::function<bool(const T&)> check) {
    return [check](const std::shared_ptr<VEZBaseResponse>& reply) {
        const auto typed = std::dynamic_pointer_cast<T>(reply);
        return typed && check(*typed);
    };
}

// The argument of indexReply() is the message type, low byte first: "ca 32" is 0x32ca, 13002, and
// "cd 32" is 13005. Each index row looks at a different field, so together they cover more of the
// shared class than one repeated check would.
TEST(PropsRouting, FramesReachTheirReplyClasses) {
    struct Case {
        std::string name;
        Bytes frame;
        int16_t type;
        std::function<bool(const std::shared_ptr<VEZBaseResponse>&)> check;
    };
    const std::vector<Case> cases = {
        {"night trade", test::props::nightTradeReply(), 10049,
         isA<VEZ_NightTrade_Status_Response>([](const auto& r) { return r.isNightTrade(); })},
        {"after-hours reply", test::props::afterHoursReply(), 10095,
         isA<VEZ_SnapshotAfterHourTradeInfoResponse>([](const auto& r) { return r.snapShots().size() == 2; })},
        {"after-hours push", test::props::afterHoursPush(), 11073,
         isA<VEZ_SnapshotAfterHourTradeInfoResponse>([](const auto& r) { return r.snapShots().size() == 1; })},
        {"item properties", test::props::propsReply(), 11033,
         isA<VEZ_ITEM_PROPS_Response>([](const auto& r) { return r.propsID().size() == 3; })},
        {"index data", test::props::indexReply("ca 32"), 13002,
         isA<RESPONSEIndexDataExt>([](const auto& r) { return r.nmembernum() == 82; })},
        {"index push", test::props::indexReply("cb 32"), 13003,
         isA<RESPONSEIndexDataExt>([](const auto& r) { return r.itemCode() == "EHSI"; })},
        {"element data", test::props::indexReply("cd 32"), 13005,
         isA<RESPONSEIndexDataExt>([](const auto& r) { return r.nShangzhang() == 50; })},
        {"element push", test::props::indexFullCodeReply(), 13006,
         isA<RESPONSEIndexDataExt>([](const auto& r) { return r.nXiadie() == 30; })},
        {"warrant search", test::props::warrantReply(), 18008,
         isA<VEZ_WarrantSearch_Response>([](const auto& r) { return r.itemCodes().size() == 2; })},
    };
    KQProtocolParser parser(propsTables());
    for (const Case& c : cases) {
        // Declared inside the loop, so bytes handed back for one case cannot be counted against
        // the next.
        Bytes rowData;
        const auto reply = parser.parseData(c.frame, &rowData);
        // The pointer is used right below, so a null reply has to end the test here.
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->type(), c.type) << c.name;
        EXPECT_TRUE(c.check(reply)) << c.name;
        EXPECT_TRUE(rowData.empty()) << c.name;
    }
}

// parseData() is called without its second argument here, so only the null result is checked. The
// first frame goes in uncut and is refused for its contents; the second lacks just its last byte.
TEST(PropsRouting, RejectedFramesGiveNothing) {
    KQProtocolParser parser(propsTables());
    const Bytes shortProps = test::props::propsBadBlockReply();
    EXPECT_FALSE(parser.parseData(shortProps));
    const Bytes warrant = test::props::warrantReply();
    EXPECT_FALSE(parser.parseData(ByteView(warrant).first(warrant.size() - 1)));
}

}  // namespace
}  // namespace kq
