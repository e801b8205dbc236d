#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"

#include "marketdata/transport/TransportConstants.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace kq {

namespace {

template <typename T, size_t N>
void readArray(ByteReader& reader, std::array<T, N>& values) {
    for (T& value : values) {
        value = reader.read<T>();
    }
}

}  // namespace

BidAskLadder5 BidAskLadder5::readFrom(ByteReader& reader) {
    if (reader.failed() || reader.remaining() < kSize) {
        reader.skip(kSize);  // marks the reader failed
        return {};
    }
    BidAskLadder5 ladder;
    ladder.date = reader.readInt32();
    ladder.time = reader.readInt32();
    const ByteView code = reader.readView(kCodeSize);
    std::copy(code.begin(), code.end(), ladder.ItemCode.begin());
    readArray(reader, ladder.bid);
    readArray(reader, ladder.BidQunlity);
    readArray(reader, ladder.ask);
    readArray(reader, ladder.AskQunlity);
    readArray(reader, ladder.BidBrokerSize);
    readArray(reader, ladder.AskBrokerSize);
    return ladder;
}

std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse> RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::objectWithData(
    ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kFrameHeadSize));
    reply->m_item = BidAskLadder5::readFrom(reader);
    if (!reader.ok()) {
        return nullptr;
    }
    reply->m_date = reply->m_item.date;
    reply->m_time = reply->m_item.time;
    ByteReader code(reply->m_item.ItemCode);
    reply->m_itemCode = code.readOptionalFixedText(BidAskLadder5::kCodeSize, TextEncoding::UTF8);
    return reply;
}

std::string RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::description() const {
    return fmt::format("日期{} 时间{} 代码{}", m_date, m_time, m_itemCode.value_or("(null)"));
}

}  // namespace kq
