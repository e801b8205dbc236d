/*
 * Sends ready-made frames through a protocol parser and checks which response class comes out.
 * itemsDataTables fills a lookup with just the entries these messages need, parsedAs runs one
 * frame through the parser and narrows the reply, and the routing test then reads a field from
 * each reply to show that the right bytes were decoded. The other test takes the opposite path: a
 * registered type whose frame is one byte short.
 */
#include "fixtures/ItemsDataFixtures.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/transport/KQProtocolParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using namespace kq;
namespace items = kq::test::itemsdata;

// The direct entries these messages fill in the standard tables.
KQProtocolParser::Tables itemsDataTables() {
    KQProtocolParser::Tables tables;
    // The key is the message type that selects the class, so a number paired with the wrong class
    // makes the cast in parsedAs return null and the routing test stop there.
    tables.direct[11037] = VEZResponseClass::of<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>();
    tables.direct[11042] = VEZResponseClass::of<RDSTTFRAME_DATA_NIGHTTRADEResponse>();
    tables.direct[11047] = VEZResponseClass::of<RDSTTFRAME_DATA_ZQXXResponse>();
    tables.direct[11048] = VEZResponseClass::of<RDSTTFRAME_DATA_CASResponse>();
    tables.direct[11049] = VEZResponseClass::of<RDSTTFRAME_DATA_VCMResponse>();
    tables.direct[11060] = VEZResponseClass::of<RDSTTFRAME_DATA_IEPVResponse>();
    tables.direct[11074] = VEZResponseClass::of<RDSTTFRAME_DATA_POSResponse>();
    tables.direct[19034] = VEZResponseClass::of<VEZ_VAZFrame_PushItemData>();
    return tables;
}

// Null comes back both when the parser gives no reply and when the reply is of another class, so
// callers assert on the pointer before reading a field. The rowData check is a non-fatal EXPECT,
// so the cast still runs if it fails.
template <class T>
std::shared_ptr<T> parsedAs(KQProtocolParser& parser, const items::Frame& frame) {
    Bytes rowData;
    auto reply = parser.parseData(frame, &rowData);
    EXPECT_TRUE(rowData.empty());
    return std::dynamic_pointer_cast<T>(reply);
}

TEST(ItemsDataRoutingTest, FramesReachTheirClasses) {
    // All eight frames go through this one parser in turn, so no reply may depend on the frame
    // parsed before it.
    KQProtocolParser parser(itemsDataTables());

    const auto snapshot = parsedAs<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(parser, items::l10Frame());
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->TickCount(), items::L10Values::kTickCount);

    const auto night = parsedAs<RDSTTFRAME_DATA_NIGHTTRADEResponse>(parser, items::nightTradeFrame());
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->nTickCount(), 321);

    const auto status = parsedAs<RDSTTFRAME_DATA_ZQXXResponse>(parser, items::zqxxFrame());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->cStatus(), 'T');

    const auto cas = parsedAs<RDSTTFRAME_DATA_CASResponse>(parser, items::casFrame());
    ASSERT_NE(cas, nullptr);
    EXPECT_EQ(cas->cOIDirection(), 'B');

    const auto vcm = parsedAs<RDSTTFRAME_DATA_VCMResponse>(parser, items::vcmFrame());
    ASSERT_NE(vcm, nullptr);
    // 36000 is above 32767, so reading this field as a signed 16-bit number would give -29536
    // instead.
    EXPECT_EQ(vcm->lStartTime(), 36000);

    const auto iepv = parsedAs<RDSTTFRAME_DATA_IEPVResponse>(parser, items::iepvFrame());
    ASSERT_NE(iepv, nullptr);
    EXPECT_EQ(iepv->dIEV(), 1500000.0);

    const auto pos = parsedAs<RDSTTFRAME_DATA_POSResponse>(parser, items::posFrame());
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->cOIDirection(), 'S');

    const auto push = parsedAs<VEZ_VAZFrame_PushItemData>(parser, items::pushAllValues());
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->getItem().lTurnover, 123456);
}

TEST(ItemsDataRoutingTest, RefusedFrameGivesNothingAndIsNotHandedBack) {
    KQProtocolParser parser(itemsDataTables());
    items::Frame frame = items::vcmFrame();
    frame.pop_back();
    // The size in the first byte is lowered along with the frame, so the announced length agrees
    // with the bytes present and the missing byte is the only thing wrong.
    frame[0] = static_cast<uint8_t>(frame.size());
    Bytes rowData;
    EXPECT_EQ(parser.parseData(frame, &rowData), nullptr);
    // A null reply with rowData still empty means the bytes were dropped, not returned to the
    // caller as unparsed data.
    EXPECT_TRUE(rowData.empty());
}

}  // namespace
