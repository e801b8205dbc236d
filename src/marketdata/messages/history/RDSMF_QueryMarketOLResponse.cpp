/*
 * Validates a counted money-flow list against its frame length, then hands the rows to
 * VEZMarketMF_OL.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketOLResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/history/VEZMarketMF_OL.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

// The 6-byte head plus the int32 count. Frames shorter than this are refused before the
// subtractions below, which would otherwise wrap around.
constexpr size_t kCountEnd = 10;
constexpr size_t kTrailerSize = 4;

}  // namespace

std::shared_ptr<RDSMF_QueryMarketOLResponse> RDSMF_QueryMarketOLResponse::objectWithData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType || frame.size() < kCountEnd) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    const int32_t count = reader.readInt32();
    // A negative count is treated as no rows, though the amount still keeps its low 16 bits.
    const size_t rows = count > 0 ? static_cast<size_t>(count) : 0;
    // Checked by division, so no count from the wire can overflow the size or the list.
    if ((frame.size() - kCountEnd) / VEZMarketMF_OL::kRowSize < rows ||
        frame.size() - kCountEnd - rows * VEZMarketMF_OL::kRowSize < kTrailerSize) {
        // With a count of 2, 34 bytes pass (24 - 20 leaves 4), while 33 leave only 3 for the
        // trailer.
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSMF_QueryMarketOLResponse>(frame);
    reply->m_amount = static_cast<int16_t>(count);
    reply->m_array = VEZMarketMF_OL::rowsWithReader(reader, rows);
    return reply;
}

}  // namespace kq
