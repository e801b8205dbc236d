/*
 * Reads a multi-security reply whose row count comes from the caller, as the frame's own int32 is
 * skipped. The rows go into a RDSMF_QueryMarketOLResponse.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketOL_EXTResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOLResponse.h"
#include "marketdata/messages/history/VEZMarketMF_OL_EXT.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kMarketCodeWidth = 4;
constexpr size_t kFixedSize = 14;  // head, the int32 that is not read, the trailer

}  // namespace

// Takes the type alone; use the overload with a count to get rows.
std::shared_ptr<RDSMF_QueryMarketOL_EXTResponse> RDSMF_QueryMarketOL_EXTResponse::objectWithData(
    ByteView frame) {
    return VEZBaseResponse::objectWithData<RDSMF_QueryMarketOL_EXTResponse>(frame);
}

std::shared_ptr<RDSMF_QueryMarketOLResponse> RDSMF_QueryMarketOL_EXTResponse::objectWithData(ByteView frame,
                                                                                             int32_t num) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType || frame.size() < kFixedSize) {
        return nullptr;
    }
    // A count of zero or less gives a reply with no rows.
    const size_t codes = num > 0 ? static_cast<size_t>(num) : 0;
    // Each code costs 4 + 34 = 38 bytes. Two codes need 14 + 76 = 90; at 89 the division gives 1,
    // so the frame is refused.
    if ((frame.size() - kFixedSize) / (kMarketCodeWidth + VEZMarketMF_OL_EXT::kRowSize) < codes) {
        return nullptr;
    }
    ByteReader reader(frame);
    // For two codes this skips 6 + 8 + 4 = 18 bytes to reach the first row.
    reader.skip(kFrameHeadSize + codes * kMarketCodeWidth + 4);
    auto reply = std::make_shared<RDSMF_QueryMarketOLResponse>();
    reply->setAmount(static_cast<int16_t>(num));
    reply->setArray(VEZMarketMF_OL_EXT::rowsWithReader(reader, codes));
    return reply;
}

}  // namespace kq
