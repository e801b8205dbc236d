#include <gtest/gtest.h>

#include "fixtures/PushFixtures.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using kq::Bytes;
using kq::ByteView;
namespace push = kq::test::push;

// Each push reader as the parser calls it: the object's type when it gives one, nothing otherwise.
struct Reader {
    std::string_view name;
    bool (*parses)(ByteView frame);
};

template <class T>
bool parses(ByteView frame) {
    const std::shared_ptr<T> reply = T::objectWithData(frame);
    return reply != nullptr;
}

const Reader kReaders[] = {
    {"BidAsk1", parses<kq::RDSTTFRAME_DATA_BID_ASK_1Response>},
    {"BidAsk5", parses<kq::RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>},
    {"BidAsk10", parses<kq::RDSTTFRAME_DATA_BID_ASK_10Response>},
    {"BrokersList", parses<kq::RDSTTFRAME_DATA_BROKERSLISTResponse>},
    {"LastSnapshot", parses<kq::VEZ_TTFRAME_DATA_LASTSNAPSHOT>},
    {"ShareTurnover", parses<kq::VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>},
    {"FloatValue", parses<kq::VEZ_TTFRAME_DATA_FLOAT_Response>},
    {"IntValue", parses<kq::VEZ_TTFRAME_DATA_INT_Response>},
    {"DoubleValue", parses<kq::VEZ_TTFRAME_DATA_DOUBLE_Response>},
    {"TeletextMessage", parses<kq::RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>},
    {"ExtData", parses<kq::RDSEXTDATA_IN_TELETEXTResponse>},
};

// The reader each fixture was written for.
std::string_view readerOf(std::string_view fixture) {
    if (fixture == "BidAsk1Prices" || fixture == "BidAsk1Quantities" || fixture == "BidAsk1Brokers") {
        return "BidAsk1";
    }
    if (fixture.starts_with("Teletext")) {
        return "TeletextMessage";
    }
    return fixture;
}

// Every prefix of every fixture through every reader, each prefix in a heap block of exactly its size so the
// sanitizer sees a read past the end. The fixture's own reader gives nothing below its form's size and an
// object from there on; the other readers may give an object or nothing, but never read outside.
TEST(PushTruncationTest, EveryPrefixThroughEveryReader) {
    for (const push::PushFixture& fixture : push::kPushFixtures) {
        const Bytes frame = kq::test::fromHex(fixture.hex);
        ASSERT_GE(frame.size(), fixture.formSize) << fixture.name;
        for (size_t length = 0; length <= frame.size(); ++length) {
            const auto prefix = std::make_unique<uint8_t[]>(length == 0 ? 1 : length);
            std::copy_n(frame.begin(), length, prefix.get());
            const ByteView view(prefix.get(), length);
            for (const Reader& reader : kReaders) {
                const bool gave = reader.parses(view);
                if (reader.name == readerOf(fixture.name)) {
                    EXPECT_EQ(gave, length >= fixture.formSize)
                        << fixture.name << " cut to " << length << " bytes";
                }
            }
        }
    }
}

}  // namespace
