#include "fixtures/ItemsDataFixtures.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/messages/quote/VEZTickData.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "support/TruncationSweep.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kq;
namespace items = kq::test::itemsdata;

// Every prefix goes through a heap copy of exactly its size, so a read past the end is caught by the
// sanitizer instead of landing in the fixture's spare capacity.
struct Sweep {
    const char* name;
    items::Frame frame;
    int32_t dataType;  // the items-data type whose holder also reads the frame
    // Whether the parser accepts the prefix; only the whole frame may be accepted.
    std::function<bool(ByteView)> parses;
};

template <class T>
std::function<bool(ByteView)> parserOf() {
    return [](ByteView frame) { return T::objectWithData(frame) != nullptr; };
}

std::vector<Sweep> sweeps() {
    return {
        {"ZQXX", items::zqxxFrame(), 17, parserOf<RDSTTFRAME_DATA_ZQXXResponse>()},
        {"VCM", items::vcmFrame(), 19, parserOf<RDSTTFRAME_DATA_VCMResponse>()},
        {"CAS", items::casFrame(), 18, parserOf<RDSTTFRAME_DATA_CASResponse>()},
        {"POS", items::posFrame(), 30, parserOf<RDSTTFRAME_DATA_POSResponse>()},
        {"NIGHTTRADE", items::nightTradeFrame(), 15, parserOf<RDSTTFRAME_DATA_NIGHTTRADEResponse>()},
        {"IEPV", items::iepvFrame(), 20, parserOf<RDSTTFRAME_DATA_IEPVResponse>()},
        {"L10", items::l10Frame(), 11, parserOf<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>()},
        {"L10 full code", items::l10Frame("E0070012345"), 11,
         parserOf<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>()},
        {"push last and turnover", items::pushLastAndTurnover(), 0, parserOf<VEZ_VAZFrame_PushItemData>()},
        {"push all values", items::pushAllValues(), 0, parserOf<VEZ_VAZFrame_PushItemData>()},
        {"push code without terminator", items::pushCodeWithoutTerminator(), 0,
         parserOf<VEZ_VAZFrame_PushItemData>()},
    };
}

TEST(ItemsDataTruncationTest, EveryPrefixGivesNothingOrTheWholeReply) {
    for (const Sweep& sweep : sweeps()) {
        SCOPED_TRACE(sweep.name);
        for (size_t size = 0; size <= sweep.frame.size(); ++size) {
            SCOPED_TRACE(size);
            const kq::test::ExactPrefix prefix(sweep.frame, size);
            const ByteView view = prefix.view();
            EXPECT_EQ(sweep.parses(view), size == sweep.frame.size());
            if (sweep.dataType != 0) {
                const auto holder = VEZRequestItemsDataResponse::objectWithData(view, sweep.dataType);
                ASSERT_NE(holder, nullptr);
            }
        }
    }
}

TEST(ItemsDataTruncationTest, PushWithEveryCodeLengthStaysInsideTheFrame) {
    // Every code length byte against a frame of every size from the least the reader looks at.
    const items::Frame base = items::pushAllValues();
    for (int n = 0; n < 256; ++n) {
        for (size_t size = VEZ_VAZFrame_PushItemData::kMinFrameSize; size <= base.size(); ++size) {
            const auto bytes = std::make_unique<uint8_t[]>(size);
            std::copy_n(base.begin(), size, bytes.get());
            bytes[6] = static_cast<uint8_t>(n);
            const auto push = VEZ_VAZFrame_PushItemData::objectWithData(ByteView(bytes.get(), size));
            if (n == 0 || n > 40) {
                EXPECT_EQ(push, nullptr) << n;
            }
        }
    }
}

TEST(ItemsDataTruncationTest, TickRecordOfAnyLengthIsSafe) {
    const items::Frame record = items::tickRecord();
    for (size_t size = 0; size <= record.size(); ++size) {
        const auto bytes = std::make_unique<uint8_t[]>(size == 0 ? 1 : size);
        std::copy_n(record.begin(), size, bytes.get());
        const auto tick = VEZTickData::objectWithData(ByteView(bytes.get(), size));
        ASSERT_NE(tick, nullptr);
        // The broker number's bytes are the last two: whole, half (its low byte) or missing.
        const int16_t brokerNo = size == record.size() ? 1234 : size == record.size() - 1 ? 0xd2 : 0;
        EXPECT_EQ(tick->brokerNo(), brokerNo);
    }
}

}  // namespace
