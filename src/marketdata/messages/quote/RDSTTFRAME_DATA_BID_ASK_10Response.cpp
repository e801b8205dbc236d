#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"

#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

namespace kq {

std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_10Response> RDSTTFRAME_DATA_BID_ASK_10Response::objectWithData(
    ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_BID_ASK_10Response>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kFrameHeadSize));
    reply->m_item = BidAskLadder::readFrom(reader);
    if (!reader.ok()) {
        return nullptr;
    }
    reply->m_date = reply->m_item.date;
    reply->m_time = reply->m_item.time;
    ByteReader code(reply->m_item.ItemCode);
    reply->m_itemCode = code.readOptionalFixedText(BidAskLadder::kCodeSize, TextEncoding::UTF8);
    return reply;
}

std::string RDSTTFRAME_DATA_BID_ASK_10Response::description() const {
    return fmt::format("日期{} 时间{} 代码{}", m_date, m_time, m_itemCode.value_or("(null)"));
}

}  // namespace kq
