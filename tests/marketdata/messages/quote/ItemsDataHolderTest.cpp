#include "fixtures/ItemsDataFixtures.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace {

using kq::VEZRequestItemsDataResponse;
namespace items = kq::test::itemsdata;
using Holder = std::shared_ptr<VEZRequestItemsDataResponse>;

// A frame of `size` bytes whose body is all zero: enough for the member classes that read fixed records.
items::Frame zeroFrame(int16_t type, size_t size) {
    items::LittleEndian frame;
    frame.i32(static_cast<int32_t>(size)).i16(type).fill(0, size - 6);
    return frame.bytes();
}

// How many members a holder has set.
int setMembers(const VEZRequestItemsDataResponse& holder) {
    return (holder.mRDSTTFRAME_DATA_BROKERSLISTResponse() != nullptr) +
           (holder.mRDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse() != nullptr) +
           (holder.mRDSMONEYFLOW_ITEM_HISTORYResponse() != nullptr) +
           (holder.mRDSEXTDATA_IN_TELETEXTResponse() != nullptr) +
           (holder.mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response() != nullptr) +
           (holder.mRDSTTFRAME_DATA_NIGHTTRADEResponse() != nullptr) +
           (holder.mRDSTTFRAME_DATA_ZQXXResponse() != nullptr) +
           (holder.mRDSTTFRAME_DATA_CASResponse() != nullptr) +
           (holder.mRDSTTFRAME_DATA_POSResponse() != nullptr) +
           (holder.mRDSTTFRAME_DATA_VCMResponse() != nullptr) +
           (holder.mRDSTTFRAME_DATA_IEPVResponse() != nullptr);
}

TEST(ItemsDataHolderTest, FillsTheMemberOfTheDataType) {
    struct Case {
        int32_t dataType;
        items::Frame frame;
        bool (*memberSet)(const VEZRequestItemsDataResponse&);
    };
    const Case cases[] = {
        {4, zeroFrame(11018, kq::RDSTTFRAME_DATA_BROKERSLISTResponse::kFrameSize),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_BROKERSLISTResponse() != nullptr;
         }},
        {5, zeroFrame(11018, kq::RDSTTFRAME_DATA_BROKERSLISTResponse::kFrameSize),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_BROKERSLISTResponse() != nullptr;
         }},
        {8, zeroFrame(11024, kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::kFrameSize),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse() != nullptr;
         }},
        {9, zeroFrame(11025, kq::RDSEXTDATA_IN_TELETEXTResponse::kFrameSize),
         [](const VEZRequestItemsDataResponse& h) { return h.mRDSEXTDATA_IN_TELETEXTResponse() != nullptr; }},
        {11, items::l10Frame(),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response() &&
                    h.mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response()->itemCode() == "E00700";
         }},
        {15, items::nightTradeFrame(),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_NIGHTTRADEResponse() &&
                    h.mRDSTTFRAME_DATA_NIGHTTRADEResponse()->itemCode() == "FHSI2403";
         }},
        {17, items::zqxxFrame(),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_ZQXXResponse() && h.mRDSTTFRAME_DATA_ZQXXResponse()->cStatus() == 'T';
         }},
        {18, items::casFrame(),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_CASResponse() &&
                    h.mRDSTTFRAME_DATA_CASResponse()->cOIDirection() == 'B';
         }},
        {19, items::vcmFrame(),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_VCMResponse() && h.mRDSTTFRAME_DATA_VCMResponse()->lEndTime() == 36300;
         }},
        {20, items::iepvFrame(),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_IEPVResponse() && h.mRDSTTFRAME_DATA_IEPVResponse()->fIEP() == 320.5f;
         }},
        {30, items::posFrame(),
         [](const VEZRequestItemsDataResponse& h) {
             return h.mRDSTTFRAME_DATA_POSResponse() &&
                    h.mRDSTTFRAME_DATA_POSResponse()->cOIDirection() == 'S';
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataType);
        const Holder holder = VEZRequestItemsDataResponse::objectWithData(c.frame, c.dataType);
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(c.memberSet(*holder));
        EXPECT_EQ(setMembers(*holder), 1);
        // The holder's own fields are not filled from the frame.
        EXPECT_EQ(holder->type(), 0);
    }
}

TEST(ItemsDataHolderTest, RefusedFrameLeavesTheMemberEmpty) {
    // A ten-level snapshot one byte short, and a trading-status request answered by a frame of 11048.
    items::Frame shortSnapshot = items::l10Frame();
    shortSnapshot.pop_back();
    for (const auto& [dataType, frame] : {std::pair{11, shortSnapshot}, std::pair{17, items::casFrame()},
                                          std::pair{8, zeroFrame(11024, 6)}}) {
        SCOPED_TRACE(dataType);
        const Holder holder = VEZRequestItemsDataResponse::objectWithData(frame, dataType);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(setMembers(*holder), 0);
    }
}

TEST(ItemsDataHolderTest, DataTypesWithoutAParserGiveNothing) {
    // 26 even for its own 10095 reply; 10 has no parser; the rest are outside the table.
    const items::Frame afterHours = zeroFrame(10095, 10);
    for (int32_t dataType : {26, 10, 7, 0, -1, 31}) {
        SCOPED_TRACE(dataType);
        EXPECT_EQ(VEZRequestItemsDataResponse::objectWithData(afterHours, dataType), nullptr);
        EXPECT_EQ(VEZRequestItemsDataResponse::objectWithData(items::zqxxFrame(), dataType), nullptr);
    }
}

// Stands in for the history messages' money-flow reply, which lives above this library.
class FakeMoneyFlow : public kq::VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "FakeMoneyFlow";
    static std::shared_ptr<FakeMoneyFlow> objectWithData(kq::ByteView frame) {
        return frame.size() >= 119 ? VEZBaseResponse::objectWithData<FakeMoneyFlow>(frame) : nullptr;
    }
};

class ItemsDataHolderMoneyFlowTest : public ::testing::Test {
protected:
    void TearDown() override { VEZRequestItemsDataResponse::setMoneyFlowItemHistoryClass(m_saved); }

    std::optional<kq::VEZResponseClass> m_saved = VEZRequestItemsDataResponse::moneyFlowItemHistoryClass();
};

TEST_F(ItemsDataHolderMoneyFlowTest, UsesTheInstalledClass) {
    VEZRequestItemsDataResponse::setMoneyFlowItemHistoryClass(kq::VEZResponseClass::of<FakeMoneyFlow>());
    const Holder holder = VEZRequestItemsDataResponse::objectWithData(zeroFrame(12130, 119), 21);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->mRDSMONEYFLOW_ITEM_HISTORYResponse(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<FakeMoneyFlow>(holder->mRDSMONEYFLOW_ITEM_HISTORYResponse()),
              nullptr);
    EXPECT_EQ(holder->mRDSMONEYFLOW_ITEM_HISTORYResponse()->type(), 12130);
    EXPECT_EQ(setMembers(*holder), 1);

    const Holder refused = VEZRequestItemsDataResponse::objectWithData(zeroFrame(12130, 118), 21);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(setMembers(*refused), 0);
}

TEST_F(ItemsDataHolderMoneyFlowTest, WithoutAnInstalledClassTheMemberStaysEmpty) {
    VEZRequestItemsDataResponse::setMoneyFlowItemHistoryClass(std::nullopt);
    const Holder holder = VEZRequestItemsDataResponse::objectWithData(zeroFrame(12130, 119), 21);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(setMembers(*holder), 0);
}

}  // namespace
