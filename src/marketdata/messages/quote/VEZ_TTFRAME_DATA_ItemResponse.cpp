/*
 * Shared pieces of the item pushes: a check of the head's length, the reading of the leading
 * fields and a one-line text of them.
 */
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"

#include "net/MarketDataFrame.h"

#include <spdlog/fmt/fmt.h>

namespace kq {

bool VEZ_TTFRAME_DATA_ItemResponse::holdsHeadLength(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    // Extra bytes pass: a length of 37 in a 40-byte frame is accepted.
    return head && head->length >= 0 && frame.size() >= static_cast<size_t>(head->length);
}

void VEZ_TTFRAME_DATA_ItemResponse::readItem(ByteReader& reader) {
    m_date = reader.readInt32();
    m_time = reader.readInt32();
    m_itemCode = reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8);
}

std::string VEZ_TTFRAME_DATA_ItemResponse::description() const {
    return fmt::format("日期{} 时间{} 代码{}", m_date, m_time, m_itemCode.value_or("(null)"));
}

}  // namespace kq
